#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class GameObject;

// One finger on the screen as the gesture layer tracks it. Screen positions
// are pixels of the drawing target (origin top-left, y down). "Scaled"
// values are screen pixels times TouchInput::ScalingFactor(), so distance
// thresholds mean the same on every screen size.
struct TouchFinger {
    int index = 0;     // the pointer feed's finger id
    bool down = false; // went down this frame
    bool up = false;   // went up this frame
    bool held = false; // the hold event fired for this touch
    float age = 0;     // seconds (unscaled) since it went down
    int tapCount = 0;  // 1 for a tap, 2 for a double tap ...; set when it lifts as a tap

    Vec2 startScreenPosition;
    Vec2 lastScreenPosition; // at the previous frame
    Vec2 screenPosition;

    // What the finger went down on: a UI element (first) or a 2D collider's object.
    Ref<GameObject> startedOver;
    bool startedOverUi = false;

    Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    Vec2 ScaledDelta() const;
    Vec2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
    Vec2 SwipeScaledDelta() const;
    // Scaled distance between where it went down and where it is now.
    float ScaledDistanceMoved() const;

    Vec3 WorldPosition(const Camera& camera) const;
    Vec3 LastWorldPosition(const Camera& camera) const;
    Vec3 WorldDelta(const Camera& camera) const;
};

} // namespace engine
