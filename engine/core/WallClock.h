#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace engine {

// A moment with the local time zone's offset at that moment; files hold
// local date-times with their offset.
struct LocalDateTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::minutes offset{0};
};

// The wall clock and local time zone. Game logic asks here, never the system
// directly, so tests can set both.
class WallClock {
public:
    static std::chrono::system_clock::time_point UtcNow();
    static LocalDateTime Now();
    // The local offset from UTC at the given moment.
    static std::chrono::minutes LocalOffset(std::chrono::system_clock::time_point at);

    // Replaces the clock (empty function: the system clock again).
    static void SetSource(std::function<std::chrono::system_clock::time_point()> source);
    // Fixes the local offset (nullopt: the system's time zone again).
    static void SetTimeZoneOffset(std::optional<std::chrono::minutes> offset);
};

} // namespace engine
