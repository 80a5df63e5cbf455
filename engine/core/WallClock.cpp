/*
 * Gives the time and local offset from the system unless a replacement is set. Both replacements
 * share one mutex, so threads can set and read them concurrently. Now() reads the moment once and
 * takes the offset for that same moment.
 */
#include "engine/core/WallClock.h"

#include <ctime>
#include <mutex>

namespace engine {

namespace {
struct ClockState {
    std::mutex mutex;
    std::function<std::chrono::system_clock::time_point()> source;
    std::optional<std::chrono::minutes> offset;
};
ClockState& State() {
    static ClockState state;
    return state;
}
} // namespace

std::chrono::system_clock::time_point WallClock::UtcNow() {
    auto& state = State();
    // Held while source runs, so a source must not call back into WallClock: the mutex isn't
    // recursive and would deadlock.
    std::lock_guard lock(state.mutex);
    return state.source ? state.source() : std::chrono::system_clock::now();
}

std::chrono::minutes WallClock::LocalOffset(std::chrono::system_clock::time_point at) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.offset) {
            return *state.offset;
        }
    }
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC: 19800 becomes 330 minutes.
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

LocalDateTime WallClock::Now() {
    auto now = UtcNow();
    return {now, LocalOffset(now)};
}

void WallClock::SetSource(std::function<std::chrono::system_clock::time_point()> source) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
}

void WallClock::SetTimeZoneOffset(std::optional<std::chrono::minutes> offset) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.offset = offset;
}

} // namespace engine
