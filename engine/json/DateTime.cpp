/*
 * Converts between date-time text, calendar fields, the system clock and a single tick count that
 * starts at 0001-01-01. The ticks hold the local clock reading, and the offset is stored beside
 * them, so it is added when coming from system time and subtracted when going back. Parse only
 * splits the text and leaves the range checks to FromParts. ToString rebuilds the text from the
 * ticks.
 */
#include "engine/json/DateTime.h"

#include <cstdio>

namespace engine::json {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t DaysBeforeUnixEpoch = 719'162;
// Applies in both directions: offsets from -840 to 840 minutes are accepted.
constexpr int MaxOffsetMinutes = 14 * 60;
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999

// The division drops the time of day, and the subtraction moves the day count to the 1970 epoch
// that sys_days uses. Tick 0 becomes day -719162, which is 0001-01-01.
year_month_day CivilDate(std::int64_t ticks) {
    return year_month_day{sys_days{days{ticks / DateTime::TicksPerDay - DaysBeforeUnixEpoch}}};
}

// Reads exactly `count` decimal digits at `pos`; false when any is missing.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    // Checked before the loop so that text[pos] stays inside the text. When a character is not a
    // digit, pos may already have moved, so callers give up on failure.
    if (pos + static_cast<std::size_t>(count) > text.size()) {
        return false;
    }
    value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        char c = text[pos];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

// Moves on only when the character matches, which lets Parse test for optional parts without
// losing its place.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, Kind kind, int offsetMinutes) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || fractionTicks < 0 || fractionTicks >= TicksPerSecond ||
        offsetMinutes < -MaxOffsetMinutes || offsetMinutes > MaxOffsetMinutes) {
        return std::nullopt;
    }
    year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
    // ok() covers the length of the month and leap years: 2024-02-29 passes and 2023-02-29 is
    // refused.
    if (month < 1 || month > 12 || day < 1 || !date.ok()) {
        return std::nullopt;
    }
    std::int64_t dayNumber = sys_days{date}.time_since_epoch().count() + DaysBeforeUnixEpoch;
    DateTime result;
    // The offset is not applied here, since the ticks are the local reading. The LL factors keep
    // the products in 64 bits.
    result.ticks_ =
        dayNumber * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond + fractionTicks;
    result.kind_ = kind;
    // Kinds other than Offset store 0. ToSystemTime relies on this, as it subtracts the offset
    // without looking at the kind.
    result.offsetMinutes_ = static_cast<std::int16_t>(kind == Kind::Offset ? offsetMinutes : 0);
    return result;
}

DateTime DateTime::FromSystemTime(system_clock::time_point utc, int offsetMinutes) {
    // There is no way to report failure here, so an offset out of range counts as 0, where
    // FromParts would return nothing.
    if (offsetMinutes < -MaxOffsetMinutes || offsetMinutes > MaxOffsetMinutes) {
        offsetMinutes = 0;
    }
    auto sinceEpoch =
        duration_cast<duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(utc.time_since_epoch());
    // The epoch instant with an offset of 60 minutes becomes the ticks of 1970-01-01T01:00:00.
    std::int64_t ticks =
        sinceEpoch.count() + DaysBeforeUnixEpoch * TicksPerDay + offsetMinutes * 60LL * TicksPerSecond;
    DateTime result;
    // Keeps the date within the years 1 to 9999, which the four-digit year in ToString needs.
    result.ticks_ = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
    result.kind_ = Kind::Offset;
    result.offsetMinutes_ = static_cast<std::int16_t>(offsetMinutes);
    return result;
}

DateTime DateTime::UtcFromSystemTime(system_clock::time_point utc) {
    DateTime result = FromSystemTime(utc, 0);
    result.kind_ = Kind::Utc;
    return result;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Every field has a fixed width and the seconds are required, so "2024-1-5T10:00" is refused.
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (Expect(text, pos, '.')) {
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7) {
                return std::nullopt;
            }
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales the digits to seven places: ".25" is read as 25 and multiplied by ten five times,
        // giving 2500000 ticks.
        for (; digits < 7; ++digits) {
            fraction *= 10;
        }
    }
    Kind kind = Kind::Unspecified;
    int offset = 0;
    if (Expect(text, pos, 'Z')) {
        kind = Kind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos++] == '-' ? -1 : 1;
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, offsetMinutes) || offsetMinutes > 59) {
            return std::nullopt;
        }
        kind = Kind::Offset;
        // The sign covers hours and minutes alike: "-03:30" gives -210. The limit of 14 hours is
        // checked in FromParts.
        offset = sign * (offsetHours * 60 + offsetMinutes);
    }
    // Anything left over, even a blank, makes the text invalid.
    if (pos != text.size()) {
        return std::nullopt;
    }
    return FromParts(year, month, day, hour, minute, second, fraction, kind, offset);
}

std::string DateTime::ToString() const {
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(),
                               Hour(), Minute(), Second());
    std::string text(buffer, static_cast<std::size_t>(length));
    if (std::int64_t fraction = FractionTicks(); fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        std::string digits = buffer;
        // Trailing zeros go: ".2500000" becomes ".25". The fraction is not 0 here, so a digit
        // always remains after the point.
        digits.erase(digits.find_last_not_of('0') + 1);
        text += digits;
    }
    if (kind_ == Kind::Utc) {
        text += 'Z';
    } else if (kind_ == Kind::Offset) {
        // Split without the sign, because -210 would give a negative remainder; 210 gives 3 and
        // 30, printed as -03:30. An offset of 0 is written as +00:00, not as Z.
        int magnitude = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', magnitude / 60,
                      magnitude % 60);
        text += buffer;
    }
    return text;
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day()));
}

system_clock::time_point DateTime::ToSystemTime() const {
    using Ticks = duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    // Kinds without an offset have 0 stored, so an unspecified time is taken as UTC.
    std::int64_t utcTicks =
        ticks_ - DaysBeforeUnixEpoch * TicksPerDay - offsetMinutes_ * 60LL * TicksPerSecond;
    // The system clock counts nanoseconds in 64 bits (about 1678 to 2261): clamp to its range.
    const auto lowest = duration_cast<Ticks>(system_clock::time_point::min().time_since_epoch()).count() + 1;
    const auto highest = duration_cast<Ticks>(system_clock::time_point::max().time_since_epoch()).count() - 1;
    // Must happen before the cast below, because the year 9999 counted in nanoseconds does not fit
    // into 64 bits.
    utcTicks = utcTicks < lowest ? lowest : (utcTicks > highest ? highest : utcTicks);
    return system_clock::time_point{duration_cast<system_clock::duration>(Ticks{utcTicks})};
}

} // namespace engine::json
