/*
 * Plays straight-line finger gestures as pointer events. A factory lays out one track per finger;
 * the caller then alternates BeforeFrame, which pushes events, with AfterFrame, which adds the
 * frame's time, until Done().
 */
#include "engine/input/FingerScript.h"

#include "engine/input/PointerInput.h"

#include <algorithm>

namespace engine {

FingerScript::FingerScript(std::vector<Track> tracks, double seconds)
    : tracks_(std::move(tracks)), seconds_(std::max(0.0, seconds)) {}

FingerScript FingerScript::Hold(Vec2 point, double seconds) {
    return FingerScript({{0, point, point}}, seconds);
}

FingerScript FingerScript::Swipe(Vec2 from, Vec2 to, double seconds) {
    return FingerScript({{0, from, to}}, seconds);
}

FingerScript FingerScript::Pinch(Vec2 centre, float startDistance, float endDistance, double seconds) {
    // Half the distance goes to either side: 100 to 200 moves finger 0 from 50 to 100 left of the
    // centre, and finger 1 likewise to the right.
    Vec2 s{startDistance / 2, 0}, e{endDistance / 2, 0};
    return FingerScript({{0, centre - s, centre - e}, {1, centre + s, centre + e}}, seconds);
}

FingerScript FingerScript::TwoFingerDrag(Vec2 from, Vec2 to, double seconds) {
    Vec2 half{kTwoFingerSpacing / 2, 0};
    return FingerScript({{0, from - half, to - half}, {1, from + half, to + half}}, seconds);
}

void FingerScript::BeforeFrame() {
    if (done_ || lifted_) {
        return;
    }
    if (frames_ == 0) {
        for (auto& t : tracks_) {
            PointerInput::PushDown(t.fingerId, t.from);
        }
        return;
    }
    // The tiny addition keeps rounding in the summed frame times from costing an extra frame. A
    // zero duration gives 1 at once, so the fingers lift in the second frame.
    double t = seconds_ > 0 ? std::min(1.0, (elapsed_ + 1e-9) / seconds_) : 1.0;
    for (auto& track : tracks_) {
        Vec2 p = track.from + (track.to - track.from) * static_cast<float>(t);
        PointerInput::PushMove(track.fingerId, p);
        if (t >= 1) {
            PointerInput::PushUp(track.fingerId, track.to);
        }
    }
    lifted_ = t >= 1;
}

void FingerScript::AfterFrame(double frameSeconds) {
    if (done_) {
        return;
    }
    ++frames_;
    elapsed_ += frameSeconds;
    // Set here rather than at the lift, so the frame carrying the lift runs before Done() turns
    // true.
    done_ = lifted_;
}

} // namespace engine
