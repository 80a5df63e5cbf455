/*
 * Multiplies the object's x and y scale by the fingers' pinch ratio, holding the vertical size
 * within the optional limits.
 */
#include "engine/input/TouchPinchScale.h"

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/TouchSelectable.h"

#include <cmath>

namespace engine {

void TouchPinchScale::Update() {
    auto fingers = Gestures::GetFingers(requiredFingerCount, GetComponent<TouchSelectable>());
    if (fingers.size() < 2) {
        return;
    }
    float ratio = Gestures::PinchScale(fingers);
    if (ratio == 1.0f) {
        return;
    }
    Vec3 s = transform().localScale();
    float magnitude = std::abs(s.y) * ratio;
    if (minScale > 0 && magnitude < minScale) {
        magnitude = minScale;
    }
    if (maxScale > 0 && magnitude > maxScale) {
        magnitude = maxScale;
    }
    // Turns the limited height back into a factor for both axes: y -2, ratio 2 and maxScale 3 give
    // 1.5, so y becomes -3.
    float applied = s.y != 0 ? magnitude / std::abs(s.y) : 1.0f;
    transform().setLocalScale({s.x * applied, s.y * applied, s.z});
}

} // namespace engine
