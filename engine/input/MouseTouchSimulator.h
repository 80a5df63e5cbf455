#pragma once

#include "engine/core/Math.h"

namespace engine {

// Turns the window's mouse into fingers of the pointer feed. The left button
// is finger 0. Holding the right button (instead of the left) or Ctrl (with
// the left) adds a second, simulated finger mirrored around the point where
// the button went down, so moving the mouse pinches about that point; the
// simulated finger goes down on the first move away from that point and up
// with the button or when Ctrl is let go.
//
// The window front end calls these with target pixels (after
// Renderer::WindowToTarget) instead of pushing finger 0 itself.
class MouseTouchSimulator {
public:
    static constexpr int kSimulatedFingerId = 0x51;
    enum class Button { Left, Right, Other };

    static void ButtonDown(Button button, Vec2 position, bool ctrlHeld);
    static void ButtonUp(Button button, Vec2 position);
    static void Motion(Vec2 position, bool ctrlHeld);
    // Forgets the button state (window closed, tests).
    static void Reset();
};

} // namespace engine
