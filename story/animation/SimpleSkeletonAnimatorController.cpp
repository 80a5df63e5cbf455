/*
 * Loops an idle animation on a group of skeletons and swaps it for a tap animation with a sound.
 * PlayAnimation sets _isMidTransition, which makes TapAnimation ignore further taps, and
 * subscribes to the tracks' Complete events. OnAnimationEnd counts those events, then returns the
 * group to idle and clears the flag.
 */
#include "story/animation/SimpleSkeletonAnimatorController.h"

#include "core/sound/SoundController.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace marivel {

void SimpleSkeletonAnimatorController::Awake() {
    PlayIdle();
}

void SimpleSkeletonAnimatorController::OnEnable() {
    _assetManager = std::make_unique<AssetManager>();
    if (!audioClip.empty()) {
        // Cached ahead of time because PlayAnimation only fetches the clip from the cache.
        StartRoutine(_assetManager->CacheAudioClip(audioClip));
    }
}

void SimpleSkeletonAnimatorController::OnDisable() {
    if (_assetManager) {
        _assetManager->Dispose();
    }
}

void SimpleSkeletonAnimatorController::PlayIdle() {
    for (const auto& skeleton : animations) {
        if (skeleton) {
            skeleton->SetAnimation(0, idleAnimation, true);
        }
    }
}

void SimpleSkeletonAnimatorController::TapAnimation() {
    if (_isMidTransition) {
        return;
    }
    PlayAnimation();
}

void SimpleSkeletonAnimatorController::PlayAnimation() {
    _isMidTransition = true;
    if (!audioClip.empty()) {
        SoundController::PlayOneShot(AssetManager::GetCachedAudioClip(audioClip));
    }
    // The callback holds a Ref instead of a bare this, so an event that arrives after the
    // controller is gone does nothing.
    engine::Ref<SimpleSkeletonAnimatorController> self(this);
    for (const auto& skeleton : animations) {
        if (!skeleton) {
            continue;
        }
        if (auto entry = skeleton->SetAnimation(0, tapAnimation, true)) {
            int id = entry->Complete.Subscribe([self](engine::TrackEntry& finished) {
                if (auto* controller = self.Get()) {
                    controller->OnAnimationEnd(finished);
                }
            });
            _handlers.push_back({entry, id});
        }
    }
}

void SimpleSkeletonAnimatorController::OnAnimationEnd(engine::TrackEntry& entry) {
    ++_numberOfAnimationsFinished;
    // With three skeletons playing, the first two events return here and the third ends the tap.
    if (_numberOfAnimationsFinished < static_cast<int>(animations.size())) {
        return;
    }
    _numberOfAnimationsFinished = 0;
    for (auto it = _handlers.begin(); it != _handlers.end();) {
        auto held = it->entry.lock();
        if (held.get() == &entry) {
            entry.Complete.Unsubscribe(it->id);
        }
        // Drops the finished track's handler and those whose track no longer exists; erase already
        // yields the next position.
        it = (!held || held.get() == &entry) ? _handlers.erase(it) : it + 1;
    }
    PlayIdle();
    _isMidTransition = false;
}

} // namespace marivel
