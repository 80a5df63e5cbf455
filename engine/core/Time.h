#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, realtime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = -1;
};
} // namespace detail

// The frame clock, read by game code. The frame loop advances it: in the
// window from the real clock, headless by a fixed virtual step.
class Time {
public:
    static float deltaTime() { return static_cast<float>(state_.deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(state_.unscaledDeltaTime); }
    static double time() { return state_.time; }
    static double unscaledTime() { return state_.unscaledTime; }
    // Seconds since the app started (follows the virtual clock headless).
    static double realtimeSinceStartup() { return state_.realtime; }
    static std::int64_t frameCount() { return state_.frameCount; }
    static float timeScale() { return state_.timeScale; }
    static void setTimeScale(float scale) { state_.timeScale = scale < 0 ? 0 : scale; }

    // Settings that the front ends honour.
    static int targetFrameRate() { return state_.targetFrameRate; }
    static void setTargetFrameRate(int fps) { state_.targetFrameRate = fps; }

    // Advances the clock by one frame of `unscaledSeconds`; called by the frame loop only.
    static void Advance(double unscaledSeconds);
    // Back to the start of time (tests and a fresh engine).
    static void Reset();

private:
    static inline detail::TimeState state_{};
};

} // namespace engine
