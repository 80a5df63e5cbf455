/*
 * Plays design entries on the engine's clip component and passes their end on to OnAnimationEnd.
 * PlayAnimation deals with a null entry and the random delay, then hands over to
 * ClipPlayAnimation, which starts sounds and clip and chooses between ending at once, waiting or
 * staying busy. _trackingAnimationData holds the current entry and _endWaiter the wait for its
 * end.
 */
#include "story/animation/ClipAnimatorController.h"

#include "core/utility/RandomBetween.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace marivel {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void ClipAnimatorController::PlayAnimation(const AnimationDesignData* entry) {
    if (!entry) {
        engine::Log::Warning(ObjectName() + " has no animation data to play");
        OnAnimationEnd();
        return;
    }
    if (entry->randomDelay) {
        StartRoutine(DelayedPlayAnimation(entry, RandomBetween(entry->randomMin, entry->randomMax)));
        return;
    }
    ClipPlayAnimation(entry);
}

engine::Routine<> ClipAnimatorController::DelayedPlayAnimation(const AnimationDesignData* entry,
                                                               float delay) {
    co_await engine::WaitForSeconds(delay);
    ClipPlayAnimation(entry);
}

void ClipAnimatorController::ClipPlayAnimation(const AnimationDesignData* entry) {
    // One waiter at a time: the entry it waited for has been replaced.
    if (_endWaiter.IsRunning()) {
        _endWaiter.Stop();
        _endWaiter = {};
    }
    _trackingAnimationData = entry;
    if (!entry) {
        OnAnimationEnd();
        return;
    }
    if (!entry->sound_effects.empty()) {
        PlayMultipleSounds(entry->sound_effects);
    }
    if (!IsBlank(entry->clipName)) {
        if (engine::Animation* animation = _animationComponent.Get()) {
            animation->Play(entry->clipName);
        }
        if (!entry->loop) {
            _endWaiter = StartRoutine(WaitForAnimationEnd());
            return;
        }
    } else if (!entry->loop) {
        OnAnimationEnd();
        return;
    }
    if (entry->hasTransition) {
        return; // stays busy until something else plays on it
    }
    // A looping entry without a transition reports its end at once while its clip plays on. The
    // tracked entry is cleared first, so OnAnimationEnd finds none.
    _trackingAnimationData = nullptr;
    OnAnimationEnd();
}

engine::Routine<> ClipAnimatorController::WaitForAnimationEnd() {
    // Lets the frame finish before the first IsPlaying check, so the clip is not judged in the
    // same step that started it.
    co_await engine::EndOfFrame{};
    engine::Ref<engine::Animation> animation = _animationComponent;
    co_await engine::WaitUntil{[animation] { return !animation || !animation->IsPlaying(); }};
    // Cleared before the end is reported: if OnAnimationEnd starts another entry,
    // ClipPlayAnimation would otherwise stop the very routine that is calling it.
    _endWaiter = {};
    OnAnimationEnd();
}

story::GenericAnimatorDesignData
ClipAnimatorController::GenerateNewAnimatorDesignData(std::vector<AnimationDesignData> entries) {
    story::GenericAnimatorDesignData record;
    if (!entries.empty()) {
        record.start_anim = entries.front().name;
    }
    record.animationDesignDataList = std::move(entries);
    record.Initialize();
    return record;
}

story::AnimationDesignData
ClipAnimatorController::ConvertAnimationClipToDesignData(const engine::AnimationClip& clip) {
    AnimationDesignData entry;
    entry.name = clip.name;
    entry.clipName = clip.name;
    // A Hold clip counts as looping, so ClipPlayAnimation does not wait for it to stop.
    entry.loop = clip.IsLooping() || clip.wrapMode == engine::ClipWrapMode::Hold;
    entry.hasTransition = false;
    entry.nextADDSingle = "";
    return entry;
}

} // namespace marivel
