/*
 * Checks UTF-8 decoding and encoding against exact expected text. Decoding runs once for each row
 * of a table, whose bytes must give the listed code points with U+FFFD in place of malformed
 * input. Encoding is then checked by a round trip through the decoder and by two values that have
 * no valid encoding.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

namespace {

struct DecodeCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReplacesEachMalformedSequence) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().expected);
}

// A three-byte surrogate gives one U+FFFD, while FF FE gives two. StrayContinuation splits its
// literal because \x80b would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         testing::Values(DecodeCase{"Ascii", "abc", U"abc"},
                                         DecodeCase{"AllLengths", "a\xC3\xA9\xE4\xB8\x96\xF0\x9F\x98\x80",
                                                    U"a\u00E9\u4E16\U0001F600"},
                                         DecodeCase{"StrayContinuation",
                                                    "a\x80"
                                                    "b",
                                                    U"a\uFFFDb"},
                                         DecodeCase{"TruncatedAtEnd", "a\xE4\xB8", U"a\uFFFD"},
                                         DecodeCase{"TruncatedBeforeAscii", "\xE4\xB8z", U"\uFFFDz"},
                                         DecodeCase{"Overlong", "\xC0\xAF\xE0\x80\xAF",
                                                    U"\uFFFD\uFFFD\uFFFD"},
                                         DecodeCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD"},
                                         DecodeCase{"AboveMaximum", "\xF4\x90\x80\x80", U"\uFFFD"},
                                         DecodeCase{"InvalidLead", "\xFF\xFEx", U"\uFFFD\uFFFDx"}),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(Utf8, EncodeRoundTripsAndReplacesInvalidValues) {
    // These characters take 1, 2, 3 and 4 bytes in UTF-8.
    const std::u32string text = U"Aé世\U0001F600";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

} // namespace
