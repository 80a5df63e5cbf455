/*
 * Queues raw pointer events and hands them out one frame at a time. Push appends to the pending
 * list, and BeginFrame turns that list into the frame's events and replays them to update the
 * fingers that are down. A finger that goes down and up within one frame is therefore missing from
 * Fingers(), though both events are in FrameEvents().
 */
#include "engine/input/PointerInput.h"

#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    std::vector<PointerInput::PointerEvent> pending;
    std::vector<PointerInput::PointerEvent> frame;
    std::vector<PointerInput::Finger> fingers;
    Vec2 last;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void PointerInput::Push(Phase phase, int fingerId, Vec2 position) {
    if (!Screen::multiTouchEnabled() && fingerId != 0) {
        return;
    }
    S().pending.push_back({phase, fingerId, position});
}

void PointerInput::BeginFrame() {
    auto& s = S();
    // The swap moves last frame's events into pending, so the clear that follows discards them and
    // not the new ones.
    s.frame.swap(s.pending);
    s.pending.clear();
    for (auto& e : s.frame) {
        // Recorded before the finger lookup, so a move with no finger down still updates the last
        // position.
        s.last = e.position;
        auto it = std::find_if(s.fingers.begin(), s.fingers.end(),
                               [&](const Finger& f) { return f.fingerId == e.fingerId; });
        switch (e.phase) {
        case Phase::Down:
            if (it == s.fingers.end()) {
                s.fingers.push_back({e.fingerId, e.position, e.position});
            } else {
                // A second down without an up restarts the existing entry, which keeps each finger
                // id unique in the list.
                it->position = it->downPosition = e.position;
            }
            break;
        case Phase::Move:
            if (it != s.fingers.end()) {
                it->position = e.position;
            }
            break;
        case Phase::Up:
            if (it != s.fingers.end()) {
                s.fingers.erase(it);
            }
            break;
        }
    }
}

const std::vector<PointerInput::PointerEvent>& PointerInput::FrameEvents() {
    return S().frame;
}

const std::vector<PointerInput::Finger>& PointerInput::Fingers() {
    return S().fingers;
}

Vec2 PointerInput::LastPosition() {
    return S().last;
}

void PointerInput::Clear() {
    auto& s = S();
    s.pending.clear();
    s.frame.clear();
    s.fingers.clear();
}

} // namespace engine
