#pragma once

#include "story/animation/StoryAnimatorController.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
struct AnimationClip;
} // namespace engine

namespace marivel {

// The story animator of an object animated by the engine's clip component:
// an entry plays its clip by name, and a non-looping entry ends when the
// component has stopped playing.
class ClipAnimatorController : public StoryAnimatorController {
public:
    using StoryAnimatorController::PlayAnimation;

    engine::Ref<engine::Animation> _animationComponent;

    void PlayAnimation(const AnimationDesignData* entry) override;
    void ClipPlayAnimation(const AnimationDesignData* entry);

    // Editor tooling: a record of the given entries that starts with the
    // first, marked initialised; and an entry playing one clip as it loops.
    static story::GenericAnimatorDesignData
    GenerateNewAnimatorDesignData(std::vector<AnimationDesignData> entries);
    static AnimationDesignData ConvertAnimationClipToDesignData(const engine::AnimationClip& clip);

    std::string TypeName() const override { return "ClipAnimatorController"; }

private:
    engine::Routine<> DelayedPlayAnimation(const AnimationDesignData* entry, float delay);
    engine::Routine<> WaitForAnimationEnd();

    // The running end waiter; a new play stops it, so one entry ends once.
    engine::RoutineHandle _endWaiter;
};

} // namespace marivel
