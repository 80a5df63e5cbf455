#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace marivel {

// Puts one clip of a clip animation out of step with identical copies on
// other objects: when it starts, it draws the clip's speed and its normalised
// time from the given ranges.
class AnimationRandomizer : public engine::Component {
public:
    engine::Ref<engine::Animation> myAnimation;
    // The clip, by name.
    std::string animationClip;
    bool setTime = false;
    float minNormalizedTime = 0;
    float maxNormalizedTime = 1;
    bool setSpeed = false;
    float minSpeed = 1;
    float maxSpeed = 1;

    std::string TypeName() const override { return "AnimationRandomizer"; }

protected:
    void Start() override;
};

} // namespace marivel
