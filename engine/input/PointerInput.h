#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// The raw pointer feed shared by the UI event system and the gesture layer.
//
// Front ends push finger events (the window from the mouse, finger 0; the
// headless script from its commands) at any time; BeginFrame(), called once
// at the start of each frame's input phase, moves them into the frame's list
// in arrival order. Positions are screen pixels, origin top-left, y down (the
// same as screenshots). Readers look at FrameEvents() and at the fingers
// currently down; nobody consumes events, so every reader sees all of them.
class PointerInput {
public:
    enum class Phase { Down, Move, Up };
    struct PointerEvent {
        Phase phase = Phase::Down;
        int fingerId = 0;
        Vec2 position;
    };
    struct Finger {
        int fingerId = 0;
        Vec2 position;
        Vec2 downPosition;
    };

    static void Push(Phase phase, int fingerId, Vec2 position);
    static void PushDown(int fingerId, Vec2 p) { Push(Phase::Down, fingerId, p); }
    static void PushMove(int fingerId, Vec2 p) { Push(Phase::Move, fingerId, p); }
    static void PushUp(int fingerId, Vec2 p) { Push(Phase::Up, fingerId, p); }

    // Starts a frame: the pending events become this frame's events.
    static void BeginFrame();
    static const std::vector<PointerEvent>& FrameEvents();
    // Fingers down after this frame's events.
    static const std::vector<Finger>& Fingers();
    // The last known position of any pointer (the mouse hovers too).
    static Vec2 LastPosition();
    // Drops every pending event and finger (tests, engine reset).
    static void Clear();
};

} // namespace engine
