#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// A timed gesture played into the pointer feed, frame by frame, for headless
// scripts and tests. The first frame puts the fingers down at their start
// points; each later frame moves them along straight lines by elapsed time;
// the frame that reaches the end also lifts them. One-finger gestures use
// finger 0 (the primary pointer), two-finger gestures fingers 0 and 1.
class FingerScript {
public:
    // Spacing of the two fingers of a two-finger drag (pixels, side by side).
    static constexpr float kTwoFingerSpacing = 80;

    // One finger resting at a point for `seconds`.
    static FingerScript Hold(Vec2 point, double seconds);
    // One finger from a to b.
    static FingerScript Swipe(Vec2 from, Vec2 to, double seconds);
    // Two fingers on a horizontal line through `centre`, `startDistance`
    // apart, moving to `endDistance` apart.
    static FingerScript Pinch(Vec2 centre, float startDistance, float endDistance, double seconds);
    // Two fingers side by side whose centre moves from a to b.
    static FingerScript TwoFingerDrag(Vec2 from, Vec2 to, double seconds);

    // Pushes this frame's events; call before the frame.
    void BeforeFrame();
    // Counts the frame's time; call after the frame.
    void AfterFrame(double frameSeconds);
    bool Done() const { return done_; }

private:
    struct Track {
        int fingerId;
        Vec2 from, to;
    };
    FingerScript(std::vector<Track> tracks, double seconds);

    std::vector<Track> tracks_;
    double seconds_ = 0;
    double elapsed_ = 0;
    int frames_ = 0;
    bool lifted_ = false;
    bool done_ = false;
};

} // namespace engine
