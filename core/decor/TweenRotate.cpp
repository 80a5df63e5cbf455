/*
 * Turns its object about z a little each frame; rotateSpeed is multiplied by a factor that
 * SetSpeedModifier derives from the chosen unit.
 */
#include "core/decor/TweenRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace marivel {

void TweenRotate::SetSpeedModifier() {
    switch (ratio) {
    case SpeedRatio::DegreesPerSecond:
        speedModifier = 1.0f;
        break;
    case SpeedRatio::DegreesPerMinute:
        speedModifier = 1.0f / 60.0f;
        break;
    case SpeedRatio::RotationsPerSecond:
        speedModifier = 360.0f;
        break;
    case SpeedRatio::RotationsPerMinute:
        // One rotation per minute is 360 degrees / 60 seconds = 6 degrees per second.
        speedModifier = 6.0f;
        break;
    default:
        speedModifier = 60.0f;
        break;
    }
}

void TweenRotate::Update() {
    // At rotateSpeed 2 and factor 6, a frame of 0.02 s turns 2 × 6 × 0.02 = 0.24 degrees.
    float degrees = rotateSpeed * speedModifier * engine::Time::deltaTime();
    if (!rotateCounterclockwise) {
        degrees = -degrees;
    }
    engine::Transform& t = transform();
    engine::Vec3 euler = t.localEulerAngles();
    euler.z += degrees;
    t.setLocalEulerAngles(euler);
}

} // namespace marivel
