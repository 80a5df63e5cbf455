/*
 * Translates mouse buttons and motion into pointer events for finger 0 and, while pinching, a
 * second finger mirrored about the press point. ButtonDown fixes the pivot and the owning button,
 * Motion moves finger 0 and lets UpdateSecond manage the other, and ButtonUp lifts both. The
 * shared State remembers which fingers are down so that each press is matched by a release.
 */
#include "engine/input/MouseTouchSimulator.h"

#include "engine/input/PointerInput.h"

namespace engine {

namespace {
struct State {
    bool pressed = false;  // finger 0 is down
    bool pinching = false; // right button, or Ctrl with the left
    bool secondDown = false;
    MouseTouchSimulator::Button button = MouseTouchSimulator::Button::Left;
    Vec2 pivot;
};
State& S() {
    static State s;
    return s;
}
// Point reflection about the pivot: with the pivot at (100, 100), a mouse at (130, 100) gives (70,
// 100).
Vec2 Mirrored(Vec2 p) {
    return S().pivot * 2 - p;
}
void UpdateSecond(Vec2 p) {
    auto& s = S();
    // At the pivot both fingers would coincide, so the second one waits for a move away. Once
    // down, it stays down when the mouse crosses the pivot again.
    bool want = s.pressed && s.pinching && !(p == s.pivot);
    if (want && !s.secondDown) {
        PointerInput::PushDown(MouseTouchSimulator::kSimulatedFingerId, Mirrored(p));
        s.secondDown = true;
    } else if (want) {
        PointerInput::PushMove(MouseTouchSimulator::kSimulatedFingerId, Mirrored(p));
    } else if (s.secondDown && !s.pinching) {
        PointerInput::PushUp(MouseTouchSimulator::kSimulatedFingerId, Mirrored(p));
        s.secondDown = false;
    }
}
} // namespace

void MouseTouchSimulator::ButtonDown(Button button, Vec2 p, bool ctrlHeld) {
    auto& s = S();
    // The first button pressed owns finger 0 until its own release, so other buttons pressed
    // meanwhile are ignored.
    if (s.pressed || button == Button::Other) {
        return;
    }
    s.pressed = true;
    s.button = button;
    s.pivot = p;
    s.pinching = button == Button::Right || ctrlHeld;
    PointerInput::PushDown(0, p);
}

void MouseTouchSimulator::ButtonUp(Button button, Vec2 p) {
    auto& s = S();
    if (!s.pressed || button != s.button) {
        return;
    }
    if (s.secondDown) {
        PointerInput::PushUp(kSimulatedFingerId, Mirrored(p));
        s.secondDown = false;
    }
    PointerInput::PushUp(0, p);
    s.pressed = false;
    s.pinching = false;
}

void MouseTouchSimulator::Motion(Vec2 p, bool ctrlHeld) {
    auto& s = S();
    if (!s.pressed) {
        return;
    }
    // Evaluated on every move, so pressing or releasing Ctrl during a drag takes effect at the
    // next motion. With the right button it stays true.
    s.pinching = s.button == Button::Right || ctrlHeld;
    PointerInput::PushMove(0, p);
    UpdateSecond(p);
}

void MouseTouchSimulator::Reset() {
    S() = State{};
}

} // namespace engine
