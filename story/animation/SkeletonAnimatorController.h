#pragma once

#include "story/animation/StoryAnimatorController.h"

#include <optional>
#include <string>
#include <vector>

namespace marivel {

// The story animator of one skeleton: plays an entry's clip on track 0, ends
// a non-looping entry when its clip completes or earlier at a random frame of
// its frame range, and can bring the object back in from off screen after a
// chosen entry.
class SkeletonAnimatorController : public StoryAnimatorController {
public:
    using StoryAnimatorController::PlayAnimation;

    engine::RoutineHandle transitionDelay;
    // The skeleton's clip names; none when the skeleton or its data is missing.
    std::optional<std::vector<std::string>> skeletonAnimationList;

    void PlayAnimation(const AnimationDesignData* entry) override;
    void GetSkeletonAnimationList();
    void SkeletonPlayAnimation(const AnimationDesignData* entry);

    std::string TypeName() const override { return "SkeletonAnimatorController"; }

protected:
    void OnFirstRun() override;

private:
    engine::Routine<> DelayedPlayAnimation(const AnimationDesignData* entry, float delay);
    engine::Routine<> EndSkeletonAnimationEarly(float waitTime, std::shared_ptr<engine::TrackEntry> entry);
    void StartEarlyEnd(const std::vector<int>& range, const std::shared_ptr<engine::TrackEntry>& entry);
    void Respawn();
};

} // namespace marivel
