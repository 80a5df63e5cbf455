/*
 * Checks that DateTime reads ISO 8601 text, rebuilds the same value from its parts, writes it
 * back, and converts to and from the system clock. One table of good texts drives parsing, each
 * accessor, writing and FromParts, so a row has to agree with itself in all of these directions. A
 * second list holds texts that Parse must turn down. The last test goes through system time with
 * fixed moments, so its results do not depend on the zone of the machine.
 */
#include "engine/json/DateTime.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

namespace {

using engine::json::DateTime;

struct Case {
    const char* text;
    // Needed only where reading loses detail of the text, such as trailing zeros in the fraction.
    const char* written; // nullptr: written exactly as read
    int year, month, day, hour, minute, second;
    // Counts ten-millionths of a second, so the digits are padded on the right to seven: ".25"
    // gives 2500000 and ".0000001" gives 1.
    long long fractionTicks;
    DateTime::Kind kind;
    // Signed minutes east of UTC; the sign covers hours and minutes alike, so "-05:30" is -(5 * 60
    // + 30) = -330.
    int offsetMinutes;
};

constexpr auto Unspecified = DateTime::Kind::Unspecified;
constexpr auto Utc = DateTime::Kind::Utc;
constexpr auto Offset = DateTime::Kind::Offset;

// The first and last rows are the ends of the range, years 1 and 9999. "+00:00" and "Z" both have
// offset 0 but differ in kind, which is what lets each be written back in its own form.
const Case Valid[] = {
    {"0001-01-01T00:00:00", nullptr, 1, 1, 1, 0, 0, 0, 0, Unspecified, 0},
    {"2024-03-05T14:07:09.1234567+02:00", nullptr, 2024, 3, 5, 14, 7, 9, 1234567, Offset, 120},
    {"2024-03-01T08:15:00.25+01:00", nullptr, 2024, 3, 1, 8, 15, 0, 2500000, Offset, 60},
    {"2024-03-01T08:15:00.2500000+01:00", "2024-03-01T08:15:00.25+01:00", 2024, 3, 1, 8, 15, 0, 2500000,
     Offset, 60},
    {"2023-12-31T23:59:59.9999999Z", nullptr, 2023, 12, 31, 23, 59, 59, 9999999, Utc, 0},
    {"2020-02-29T12:00:00.0000001-05:30", nullptr, 2020, 2, 29, 12, 0, 0, 1, Offset, -330},
    {"1999-07-04T00:00:00+00:00", nullptr, 1999, 7, 4, 0, 0, 0, 0, Offset, 0},
    {"2024-06-30T10:00:00.000Z", "2024-06-30T10:00:00Z", 2024, 6, 30, 10, 0, 0, 0, Utc, 0},
    {"9999-12-31T23:59:59.9999999", nullptr, 9999, 12, 31, 23, 59, 59, 9999999, Unspecified, 0},
};

TEST(JsonDateTime, ParsesAndWritesTheTable) {
    for (const Case& c : Valid) {
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Year(), c.year) << c.text;
        EXPECT_EQ(parsed->Month(), c.month) << c.text;
        EXPECT_EQ(parsed->Day(), c.day) << c.text;
        EXPECT_EQ(parsed->Hour(), c.hour) << c.text;
        EXPECT_EQ(parsed->Minute(), c.minute) << c.text;
        EXPECT_EQ(parsed->Second(), c.second) << c.text;
        EXPECT_EQ(parsed->FractionTicks(), c.fractionTicks) << c.text;
        EXPECT_EQ(parsed->GetKind(), c.kind) << c.text;
        EXPECT_EQ(parsed->OffsetMinutes(), c.offsetMinutes) << c.text;
        EXPECT_EQ(parsed->ToString(), c.written ? c.written : c.text);
        // Equality has to hold for the shortened rows too: ".2500000" and ".25" both give 2500000
        // ticks, so the number of digits read is not part of the value.
        auto built = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.fractionTicks,
                                         c.kind, c.offsetMinutes);
        ASSERT_TRUE(built) << c.text;
        EXPECT_EQ(*built, *parsed) << c.text;
    }
}

TEST(JsonDateTime, RefusesMalformedText) {
    // Each text breaks one rule: a missing or wrong separator, a field of the wrong width, more
    // than seven fraction digits, a day or time out of range, or a bad suffix. 2023-02-29 fails
    // because 2023 is no leap year, while 2020-02-29 is in the valid table. Second 60 is refused,
    // so leap seconds cannot be read.
    const char* invalid[] = {
        "",
        "2024-03-05",
        "2024-03-05 14:07:09",
        "2024-3-05T14:07:09",
        "2024-03-05T14:07:09.",
        "2024-03-05T14:07:09.12345678",
        "2024-02-30T00:00:00",
        "2023-02-29T00:00:00",
        "2024-13-01T00:00:00",
        "2024-00-10T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T00:60:00",
        "2024-01-01T00:00:60",
        "0000-01-01T00:00:00",
        "2024-01-01T00:00:00+2:00",
        "2024-01-01T00:00:00+15:00",
        "2024-01-01T00:00:00+02:60",
        "2024-01-01T00:00:00Zjunk",
        "2024-01-01T00:00:00z",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(JsonDateTime, SystemTimeConversionsKeepTheMoment) {
    using namespace std::chrono;
    // 2024-03-05T12:07:09.5Z as a system time.
    auto moment = sys_days{2024y / March / 5} + 12h + 7min + 9s + 500ms;
    // The offset moves the clock reading, not the moment: 12:07:09.5 plus 120 minutes reads
    // 14:07:09.5, and converting back takes the 120 minutes off again.
    DateTime local = DateTime::FromSystemTime(moment, 120);
    EXPECT_EQ(local.ToString(), "2024-03-05T14:07:09.5+02:00");
    EXPECT_EQ(local.ToSystemTime(), moment);
    DateTime utc = DateTime::UtcFromSystemTime(moment);
    EXPECT_EQ(utc.ToString(), "2024-03-05T12:07:09.5Z");
    EXPECT_EQ(utc.ToSystemTime(), moment);
    // 01:00 at one hour east is midnight UTC, the clock's zero point. A conversion that ignored
    // the offset would be an hour late here.
    EXPECT_EQ(DateTime::Parse("1970-01-01T01:00:00+01:00")->ToSystemTime(), system_clock::time_point{});
    // The smallest date-time lies before the clock's range and is clamped, not overflowed.
    EXPECT_LT(DateTime().ToSystemTime(), sys_days{1700y / January / 1});
}

} // namespace
