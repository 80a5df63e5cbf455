#pragma once

#include "engine/core/Component.h"

namespace marivel {

// Spins its object about the z axis at a steady speed while enabled.
class TweenRotate : public engine::Component {
public:
    enum class SpeedRatio {
        Original = 0,
        DegreesPerSecond = 1,
        DegreesPerMinute = 2,
        RotationsPerSecond = 3,
        RotationsPerMinute = 4,
    };

    float rotateSpeed = 1;
    // Degrees per second per unit of rotateSpeed.
    float speedModifier = 60;
    SpeedRatio ratio = SpeedRatio::Original;
    bool rotateCounterclockwise = false;

    // speedModifier from ratio; an unknown ratio gives 60.
    void SetSpeedModifier();

    void OnEnable() override { SetSpeedModifier(); }
    void Update() override;
    std::string TypeName() const override { return "TweenRotate"; }
};

} // namespace marivel
