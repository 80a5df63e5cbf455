/*
 * Plays animations on numbered tracks and poses a skeleton from them. Advance steps each track's
 * entry, moving its time and its fade from the entry before and raising events, then rebuilds the
 * whole pose from the tracks' times. Entries are shared with callers and event handlers, which may
 * change the tracks in the middle of a step; the replaced_ flag tells that step to stop.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <cmath>

namespace engine {

namespace {

// A looping pass count past which one update stops raising completions (a
// huge step over a tiny clip), so a frame can never spin.
constexpr long kMaxPassesPerStep = 1000;

// Turns the growing track time into a time within the clip. For a clip of 2 seconds, track time 5
// gives 1 when looping (and -0.5 gives 1.5), but stays at the end, 2, when not.
float AnimationTime(const TrackEntry& entry) {
    const float d = entry.duration();
    if (d <= 0) {
        return 0;
    }
    if (entry.loop()) {
        float t = std::fmod(entry.trackTime, d);
        return t < 0 ? t + d : t;
    }
    return std::min(entry.trackTime, d);
}

} // namespace

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Set even for null data, so that Awake does not load the asset over an explicit choice.
    loaded_ = true;
    tracks_.clear();
    if (!data) {
        pose_.reset();
        return;
    }
    pose_.emplace(std::move(data));
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!pose_ || track < 0) {
        return nullptr;
    }
    const SkeletonAnimationData* animation = pose_->data().FindAnimation(name);
    if (!animation) {
        return nullptr;
    }
    if (tracks_.size() <= static_cast<std::size_t>(track)) {
        // Tracks skipped over are left null, so code walking tracks_ must check each entry.
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
    std::shared_ptr<TrackEntry>& slot = tracks_[static_cast<std::size_t>(track)];
    if (slot) {
        // Stops a step of the old entry that may be raising events right now.
        slot->replaced_ = true;
        const float mix = pose_->data().MixDuration(slot->animationName(), name);
        if (mix > 0) {
            entry->mixDuration = mix;
            // Keeps the fade one level deep: replacing B by C while A still fades into B drops A,
            // and C fades from B alone.
            slot->mixingFrom_.reset();
            entry->mixingFrom_ = slot;
        }
    }
    slot = entry;
    Pose();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)];
}

void SkeletonAnimation::ClearTracks() {
    for (auto& entry : tracks_) {
        if (entry) {
            entry->replaced_ = true;
        }
    }
    tracks_.clear();
    Pose();
}

void SkeletonAnimation::Step(const std::shared_ptr<TrackEntry>& entry, float seconds) {
    const float dt = seconds * entry->timeScale;
    if (entry->mixingFrom_) {
        // The outgoing entry moves at both entries' time scales. It is not stepped itself, so it
        // raises no events while it fades.
        entry->mixingFrom_->trackTime += dt * entry->mixingFrom_->timeScale;
        entry->mixTime += dt;
        if (entry->mixTime >= entry->mixDuration) {
            entry->mixingFrom_.reset();
        }
    }
    const float from = entry->trackTime;
    const bool includeFrom = entry->fresh_;
    entry->fresh_ = false;
    entry->trackTime += dt;
    const float to = entry->trackTime;
    if (dt <= 0) {
        return;
    }
    const float d = entry->duration();
    const auto& events = entry->animation().events;
    // A step covers the times after `from` up to and including `to`, so a key on the border of two
    // steps is raised once. The first step of a fresh entry includes `from` too, or a key at time
    // 0 would be missed.
    auto due = [&](float at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    // Raises the events of one pass starting at `offset`, then its completion
    // when the pass ends within this step; false once the entry is replaced.
    auto pass = [&](float offset, bool completes) {
        for (const SkeletonEventKey& e : events) {
            if (entry->replaced_) {
                return false;
            }
            if (due(offset + e.time)) {
                entry->EventRaised.Invoke(*entry, e);
            }
        }
        if (completes && !entry->replaced_) {
            entry->Complete.Invoke(*entry);
        }
        return !entry->replaced_;
    };
    if (!entry->loop()) {
        // Completes in the step that reaches the end, not in later ones; a clip without length
        // completes in its first step.
        pass(0, from < d && to >= d ? true : (d <= 0 && includeFrom));
        return;
    }
    // A looping clip without length completes at each step; the pass count below would divide by
    // zero.
    if (d <= 0) {
        pass(0, true);
        return;
    }
    // With d = 1, a step from 0.8 to 2.3 visits passes 0, 1 and 2 and completes twice, at 1 and 2.
    const long first = static_cast<long>(std::floor(from / d));
    const long last = std::min(static_cast<long>(std::floor(to / d)), first + kMaxPassesPerStep);
    for (long p = first; p <= last; ++p) {
        const float end = static_cast<float>(p + 1) * d;
        if (!pass(static_cast<float>(p) * d, end > from && end <= to)) {
            return;
        }
    }
}

void SkeletonAnimation::Advance(float seconds) {
    if (!pose_) {
        return;
    }
    // Copies: a handler may replace entries or add tracks.
    std::vector<std::shared_ptr<TrackEntry>> playing = tracks_;
    for (const auto& entry : playing) {
        // Checked at each entry's turn, as a handler of an earlier track may have replaced it.
        if (entry && !entry->replaced_) {
            Step(entry, seconds * timeScale);
        }
    }
    Pose();
}

void SkeletonAnimation::Pose() {
    if (!pose_) {
        return;
    }
    // Starting from the setup pose makes the result depend on the track times and not on the
    // previous frame.
    pose_->SetToSetupPose();
    for (const auto& entry : tracks_) {
        if (!entry) {
            continue;
        }
        if (const auto& from = entry->mixingFrom_) {
            pose_->Apply(from->animation(), AnimationTime(*from), 1);
            // The new entry goes over the old one with a growing weight: 0.05 s into a 0.2 s fade
            // gives 0.25. Fades are set up just for durations above 0, so this does not divide by
            // zero.
            pose_->Apply(entry->animation(), AnimationTime(*entry), entry->mixTime / entry->mixDuration);
        } else {
            pose_->Apply(entry->animation(), AnimationTime(*entry), 1);
        }
    }
    pose_->UpdateWorldTransform();
}

void SkeletonAnimation::Awake() {
    if (!loaded_ && !skeletonDataAsset.empty()) {
        SetSkeletonData(SkeletonDataCache::Get(skeletonDataAsset.key));
    }
    // An animation already set on track 0 before waking is kept.
    if (!startingAnimation.empty() && !GetCurrent(0)) {
        SetAnimation(0, startingAnimation, startingLoop);
    }
}

void SkeletonAnimation::Update() {
    Advance(Time::deltaTime());
}

} // namespace engine
