#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace marivel {

// Pulses an object's scale along a curve, once or in loops with a pause
// between them. A loop runs the curve to twice its last key's time, so the
// second half comes from the curve's wrap setting.
class TweenScale : public engine::Component {
public:
    // The scaled object; this component's own object when not set.
    engine::Ref<engine::GameObject> myTransform;
    engine::AnimationCurve animCurve;
    float speed = 1;
    float duration = 1;       // editor only
    bool useDuration = false; // editor only
    bool isLoop = false;
    float pauseTime = 0;
    bool playAtAwake = false;
    float minStartDelayTime = 0;
    float maxStartDelayTime = 0;
    bool isUniform = true;
    engine::AnimationCurve animCurveY;
    engine::Vec3 initScale{1, 1, 1};
    engine::Vec3 newScale{1, 1, 1};

    void Awake() override;
    // Starts another routine named "Tween".
    void Play();
    // Stops the "Tween" routines (not a pending start delay) and restores initScale.
    void ResetTween();
    std::string TypeName() const override { return "TweenScale"; }

private:
    engine::Routine<> StartAfterDelay(float delay);
    engine::Routine<> TweenRoutine();
    engine::Transform* Target() const;
};

} // namespace marivel
