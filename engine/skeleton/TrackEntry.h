#pragma once

#include "engine/core/Event.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>

namespace engine {

// One animation playing on a track of a SkeletonAnimation. `Complete` is
// raised at the end of every pass (each pass of a looping animation too),
// `EventRaised` at each keyed event. Once another animation replaces it on
// its track, an entry raises nothing more (a dispatch under way finishes).
class TrackEntry {
public:
    TrackEntry(const SkeletonAnimationData& animation, int track, bool loop)
        : animation_(&animation), track_(track), loop_(loop) {}

    const std::string& animationName() const { return animation_->name; }
    const SkeletonAnimationData& animation() const { return *animation_; }
    int track() const { return track_; }
    bool loop() const { return loop_; }
    float duration() const { return animation_->duration; }

    // Seconds played, counting every pass.
    float trackTime = 0;
    // Speed factor of this entry alone.
    float timeScale = 1;
    // Seconds over which this entry mixes in over the one it replaced.
    float mixDuration = 0;
    float mixTime = 0;

    // The clip has reached its end at least once.
    bool IsComplete() const { return trackTime >= duration(); }
    // Another animation replaced this one on its track.
    bool IsReplaced() const { return replaced_; }

    Event<TrackEntry&> Complete;
    Event<TrackEntry&, const SkeletonEventKey&> EventRaised;

private:
    friend class SkeletonAnimation;
    const SkeletonAnimationData* animation_;
    int track_;
    bool loop_;
    bool replaced_ = false;
    bool fresh_ = true;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

} // namespace engine
