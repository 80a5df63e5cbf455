#pragma once

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Image;
}

namespace marivel {

// Cross-fades two preview pictures by a position from 0 (left shown) to 1
// (right shown), for a slider or a scroll position to drive.
class StoryPreviewManipulator : public engine::Component {
public:
    engine::Ref<engine::Image> leftScreenshot;
    engine::Ref<engine::Image> rightScreenshot;
    engine::AnimationCurve alphaCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    float currentPosition = 0;
    float maxAlpha = 0;

    void Start() override { DisableMe(); }
    // Clamps `value` to 0..1 and applies the alphas.
    void UpdateCurrentPosition(float value);
    // Enables each set image with alpha maxAlpha × curve (1 − position for the right one).
    void UpdateAlphas();
    // Disables each set image.
    void DisableMe();
    std::string TypeName() const override { return "StoryPreviewManipulator"; }
};

} // namespace marivel
