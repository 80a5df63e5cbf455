#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// A calendar date and clock time with 100 ns resolution, as stored in our JSON files.
// The value keeps the clock reading exactly as written together with what it is relative to:
// nothing (Unspecified), UTC ("Z") or a fixed offset from UTC ("+02:00"). Keeping the offset,
// instead of converting to the reading machine's zone, lets local times round-trip byte for byte.
class DateTime {
public:
    enum class Kind : std::uint8_t { Unspecified, Utc, Offset };

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    // 0001-01-01T00:00:00, unspecified: the smallest date-time.
    DateTime() = default;

    // Nullopt when a part is out of range (year 1..9999, a real calendar day, 00:00:00..23:59:59,
    // fraction below one second, offset within +-14:00).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             std::int64_t fractionTicks = 0, Kind kind = Kind::Unspecified,
                                             int offsetMinutes = 0);
    // The clock reading at `utc` shifted by `offsetMinutes`, tagged with that offset.
    static DateTime FromSystemTime(std::chrono::system_clock::time_point utc, int offsetMinutes);
    static DateTime UtcFromSystemTime(std::chrono::system_clock::time_point utc);

    // Reads "YYYY-MM-DDTHH:MM:SS", an optional fraction of 1 to 7 digits, then an optional
    // "Z" or "+HH:MM" / "-HH:MM". Nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);
    // The form Parse reads: the fraction with trailing zeros dropped (none when zero), then
    // "Z", the offset or nothing, as the kind says.
    std::string ToString() const;

    // Ticks since 0001-01-01T00:00:00 of the clock reading (not adjusted by the offset).
    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    int OffsetMinutes() const { return offsetMinutes_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (3600 * TicksPerSecond)); }
    int Minute() const { return static_cast<int>(ticks_ % (3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
    int Second() const { return static_cast<int>(ticks_ % (60 * TicksPerSecond) / TicksPerSecond); }
    std::int64_t FractionTicks() const { return ticks_ % TicksPerSecond; }

    // The moment this value names; an unspecified value is taken as UTC. Moments outside the
    // system clock's range (before 1678 or after 2261) are clamped to it.
    std::chrono::system_clock::time_point ToSystemTime() const;

    // Same clock reading, kind and offset (not the same moment: compare ToSystemTime for that).
    bool operator==(const DateTime&) const = default;

private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    std::int16_t offsetMinutes_ = 0;
};

} // namespace engine::json
