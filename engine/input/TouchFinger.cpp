/*
 * Derives scaled and world-space values from a finger's stored screen positions, recomputing them
 * at each call.
 */
#include "engine/input/TouchFinger.h"

#include "engine/input/TouchInput.h"
#include "engine/world/Camera.h"

namespace engine {

Vec2 TouchFinger::ScaledDelta() const {
    return ScreenDelta() * TouchInput::ScalingFactor();
}

Vec2 TouchFinger::SwipeScaledDelta() const {
    return SwipeScreenDelta() * TouchInput::ScalingFactor();
}

// Straight-line distance from the start, not path length: a finger that circles back to where it
// began measures 0.
float TouchFinger::ScaledDistanceMoved() const {
    return SwipeScaledDelta().Length();
}

Vec3 TouchFinger::WorldPosition(const Camera& camera) const {
    return camera.ScreenToWorld(screenPosition);
}

Vec3 TouchFinger::LastWorldPosition(const Camera& camera) const {
    return camera.ScreenToWorld(lastScreenPosition);
}

// Uses the current camera for both points, so a resting finger gives zero even if the camera
// moved.
Vec3 TouchFinger::WorldDelta(const Camera& camera) const {
    return WorldPosition(camera) - LastWorldPosition(camera);
}

} // namespace engine
