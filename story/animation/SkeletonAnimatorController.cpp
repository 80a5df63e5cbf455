/*
 * Plays the design entries of one skeleton on track 0 and tells the base class when each is over.
 * OnFirstRun reads the clip names, then lets the base load the design data and play the start
 * entry. Plays go through PlayAnimation, which may wait a random time, to SkeletonPlayAnimation,
 * which starts the sounds and the clip. The entry then ends at once, on the clip's completion or
 * after a timed wait, and each of these ways leads to OnAnimationEnd, which reads
 * _trackingAnimationData to find the successor. transitionDelay holds the timed end that is still
 * pending.
 */
#include "story/animation/SkeletonAnimatorController.h"

#include "core/utility/RandomBetween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "story/StoryManager.h"

#include <algorithm>
#include <cctype>

namespace marivel {

namespace {

// An empty string counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter keeps negative char values out of isspace, which is undefined for them.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void SkeletonAnimatorController::OnFirstRun() {
    if (!_skeletonAnimation) {
        // Initialize, whose guard reports the animator ready, is not started on this path, so the
        // report is made here.
        ReportReady();
        engine::Log::Warning(ObjectName() +
                             " has no skeleton: the skeleton reference on this object is missing");
        return;
    }
    if (_ctrJsonFile.empty()) {
        engine::Log::Warning(ObjectName() + " needs a valid catalog reference to its design file");
    }
    GetSkeletonAnimationList();
    StoryAnimatorController::OnFirstRun();
}

void SkeletonAnimatorController::GetSkeletonAnimationList() {
    // Without data the list stays unset, and SkeletonPlayAnimation then skips its name check.
    const engine::SkeletonData* data = _skeletonAnimation ? _skeletonAnimation->skeletonData() : nullptr;
    if (data) {
        skeletonAnimationList = data->AnimationNames();
    }
}

void SkeletonAnimatorController::PlayAnimation(const AnimationDesignData* entry) {
    if (entry && entry->randomDelay) {
        StartRoutine(DelayedPlayAnimation(entry, RandomBetween(entry->randomMin, entry->randomMax)));
        return;
    }
    SkeletonPlayAnimation(entry);
}

engine::Routine<> SkeletonAnimatorController::DelayedPlayAnimation(const AnimationDesignData* entry,
                                                                   float delay) {
    // The entry is held as a bare pointer over the wait, so the design data it points into must
    // stay in place until the clip starts.
    co_await engine::WaitForSeconds(delay);
    SkeletonPlayAnimation(entry);
}

void SkeletonAnimatorController::StartEarlyEnd(const std::vector<int>& range,
                                               const std::shared_ptr<engine::TrackEntry>& entry) {
    // The range may be given in either order: {30, 12} gives low 12 and high 30. The callers make
    // sure that it has at least two values.
    const int low = std::min(range[0], range[1]);
    const int high = std::max(range[0], range[1]);
    const int frames = engine::Random::Range(low, high);
    transitionDelay =
        StartRoutine(EndSkeletonAnimationEarly(static_cast<float>(frames) * SecondsPerFrame, entry));
}

void SkeletonAnimatorController::SkeletonPlayAnimation(const AnimationDesignData* entry) {
    // A timed end left from the previous entry must not fire during the new one: it would call
    // OnAnimationEnd, which would then end the new entry too soon.
    if (transitionDelay.IsRunning()) {
        transitionDelay.Stop();
        transitionDelay = {};
    }
    // Set before any of the exits below, because OnAnimationEnd takes the entry to finish from
    // here. For a null entry it only clears _midTransition.
    _trackingAnimationData = entry;
    if (!entry) {
        OnAnimationEnd();
        return;
    }
    // Sounds start before the clip is checked, so an entry with a blank or unknown clip is still
    // heard.
    if (!entry->sound_effects.empty()) {
        PlayMultipleSounds(entry->sound_effects);
    }
    if (IsBlank(entry->clipName)) {
        OnAnimationEnd();
        return;
    }
    // With no names known the check is skipped, and the result of SetAnimation decides.
    if (skeletonAnimationList && !skeletonAnimationList->empty() &&
        std::find(skeletonAnimationList->begin(), skeletonAnimationList->end(), entry->clipName) ==
            skeletonAnimationList->end()) {
        if (doDebugs) {
            engine::Log::Error(ObjectName() + " has no clip to play " + entry->clipName);
        }
        OnAnimationEnd();
        return;
    }
    if (doDebugs) {
        engine::Log::Info(ObjectName() + " attempting to play " + entry->clipName);
    }
    std::shared_ptr<engine::TrackEntry> track =
        _skeletonAnimation ? _skeletonAnimation->SetAnimation(0, entry->clipName, entry->loop) : nullptr;
    if (!track) {
        // The skeleton has no such clip (its document gave none): nothing can
        // complete, so the entry ends now and its successor follows.
        OnAnimationEnd();
        return;
    }
    const auto& range = entry->transition_frame_min_max;
    // No completion handler is added for these entries: the timer alone ends them, which also lets
    // a looping clip move on to its successor. With fewer than two range values the entry ends at
    // once while its clip has just begun.
    if (entry->hasTransition) {
        if (range.size() >= 2) {
            StartEarlyEnd(range, track);
        } else {
            OnAnimationEnd();
        }
        return;
    }
    if (entry->loop) {
        // A looping clip has no end to wait for. Clearing the tracked entry makes OnAnimationEnd
        // open the animator to taps again without firing the end event or playing a successor,
        // which would replace the loop.
        _trackingAnimationData = nullptr;
        OnAnimationEnd();
        return;
    }
    AddEndHandler(track);
    // Equal bounds mean no early end: {12, 12} lets the clip run to its completion, while {12, 30}
    // also starts the timer.
    if (range.size() >= 2 && range[0] != range[1]) {
        StartEarlyEnd(range, track);
    }
    if (!respawnAfter.empty() && respawnAfter == entry->name) {
        engine::Ref<SkeletonAnimatorController> self(this);
        track->Complete.Subscribe([self](engine::TrackEntry&) {
            if (auto* controller = self.Get()) {
                controller->Respawn();
            }
        });
    }
}

engine::Routine<>
SkeletonAnimatorController::EndSkeletonAnimationEarly(float waitTime,
                                                      std::shared_ptr<engine::TrackEntry> entry) {
    co_await engine::WaitForSeconds(waitTime);
    // Cleared before OnAnimationEnd, because the successor may start within that call.
    // SkeletonPlayAnimation would otherwise find this routine still running and stop it from
    // inside itself.
    transitionDelay = {};
    // The clip was cut short, so its handler is taken off; a later completion would otherwise end
    // the successor.
    if (entry && !entry->IsComplete()) {
        RemoveEndHandler(*entry);
    }
    OnAnimationEnd();
}

void SkeletonAnimatorController::Respawn() {
    engine::GameObject* parent = gameObject()->parent() ? gameObject()->parent() : gameObject();
    engine::SkeletonGraphic* renderer = parent->GetComponentInChildren<engine::SkeletonGraphic>();
    if (!renderer) {
        return;
    }
    engine::Transform& moved = renderer->gameObject()->transform();
    // The resting position is kept before the object is moved away, as it is the target of the
    // tween.
    const engine::Vec3 back = moved.position();
    const engine::Rect bounds = renderer->WorldBounds();
    // Each axis of _respawnFrom scales the object's size plus the screen's. With x = -1, a width
    // of 200 and a screen of 1000, the object starts at x = -1200; an axis of 0 starts at 0.
    moved.setPosition({_respawnFrom.x * (bounds.width + static_cast<float>(engine::Screen::width())),
                       _respawnFrom.y * (bounds.height + static_cast<float>(engine::Screen::height())), 0});
    engine::TweenShortcuts::Move(moved, back, 1.0)->SetEase(engine::Ease::InOutBack);
    // The start entry resolves as at initialisation ("idle" when blank) and
    // loops its clip; a name that is no entry is taken as a clip name.
    const std::string& start = _skeletonAnimatorDesignData.start_anim;
    const std::string startName = IsBlank(start) ? std::string("idle") : start;
    const AnimationDesignData* startEntry = _skeletonAnimatorDesignData.FindByName(startName);
    const std::string clip = startEntry ? startEntry->clipName : startName;
    // The clip is set on the skeleton directly, not through PlayAnimation, so the entry's sounds,
    // delay and successor are not run and _midTransition is left alone.
    if (!_skeletonAnimation || !_skeletonAnimation->SetAnimation(0, clip, true)) {
        engine::Log::Warning(ObjectName() + " cannot loop its start clip '" + clip + "' after re-entering");
    }
}

} // namespace marivel
