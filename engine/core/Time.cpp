#include "engine/core/Time.h"

namespace engine {

void Time::Advance(double unscaledSeconds) {
    state_.unscaledDeltaTime = unscaledSeconds;
    // Only the scaled time follows timeScale: at 0.5, a 0.02 s frame adds 0.01 to time and 0.02 to
    // unscaledTime.
    state_.deltaTime = unscaledSeconds * state_.timeScale;
    state_.unscaledTime += unscaledSeconds;
    state_.realtime += unscaledSeconds;
    state_.time += state_.deltaTime;
    ++state_.frameCount;
}

void Time::Reset() {
    state_ = detail::TimeState{};
}

} // namespace engine
