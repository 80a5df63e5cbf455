/*
 * Runs a table of texts through ScriptRuns::Split and compares the runs with the expected ones.
 * Each text is decoded to code points, split, and every run is encoded back to UTF-8 so the table
 * can hold readable strings. The loop also checks that the runs cover the text without gaps or
 * overlaps.
 */
#include "engine/text/ScriptRuns.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using engine::Script;
using engine::ScriptRuns;
using engine::Utf8;

namespace {

struct Expected {
    Script script;
    std::string text;
};

struct RunCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::string text;
    std::vector<Expected> runs;
};

// Flattens the runs into one string of script names, each followed by its text in brackets, so a
// failed comparison shows both complete splits at once. No runs give an empty string.
std::string Describe(const std::vector<Expected>& runs) {
    std::string out;
    for (const Expected& run : runs) {
        out += std::string(engine::ScriptName(run.script)) + "[" + run.text + "] ";
    }
    return out;
}

class ScriptRunSplit : public testing::TestWithParam<RunCase> {};

TEST_P(ScriptRunSplit, SplitsByScriptAndJoinsCommonCharacters) {
    const std::u32string text = Utf8::Decode(GetParam().text);
    std::vector<Expected> actual;
    // Carries the end of one run to the start of the next. "Hello 世界 and かな" gives 0 to 6, 6 to 9,
    // 9 to 13 and 13 to 15, counted in code points and not in bytes.
    size_t expectedBegin = 0;
    for (const engine::ScriptRun& run : ScriptRuns::Split(text)) {
        EXPECT_EQ(run.begin, expectedBegin) << "runs must tile the text";
        expectedBegin = run.end;
        actual.push_back({run.script, Utf8::Encode(text.substr(run.begin, run.end - run.begin))});
    }
    // Catches a split that stops early. For the empty text the loop never runs and 0 equals 0.
    EXPECT_EQ(expectedBegin, text.size());
    EXPECT_EQ(Describe(actual), Describe(GetParam().runs));
}

// Spaces, digits and punctuation join the run before them, or the first run when they lead the
// text; only a text made of nothing else stays Common. In the last case the literal is cut in two
// because "\xC3cd" would be read as one long hex escape, and each of the two bad bytes becomes its
// own U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunSplit,
    testing::Values(
        RunCase{"Empty", "", {}}, RunCase{"CommonOnly", "12, 34!", {{Script::Common, "12, 34!"}}},
        RunCase{"Latin", "Hello, world 42!", {{Script::Latin, "Hello, world 42!"}}},
        RunCase{"LeadingCommonJoinsFirstRun", "  (42) ok", {{Script::Latin, "  (42) ok"}}},
        RunCase{"ArabicWithDigitsAndSpaces", "لدي 3 كتب، 12:30", {{Script::Arabic, "لدي 3 كتب، 12:30"}}},
        RunCase{"ArabicIndicDigitsAndMarks", "عَدَد ٣٤", {{Script::Arabic, "عَدَد ٣٤"}}},
        RunCase{"Hebrew", "שלום עולם!", {{Script::Hebrew, "שלום עולם!"}}},
        RunCase{"LatinThenCjk",
                "Hello 世界 and かな",
                {{Script::Latin, "Hello "},
                 {Script::Han, "世界 "},
                 {Script::Latin, "and "},
                 {Script::Hiragana, "かな"}}},
        RunCase{"KoreanAndKatakana",
                "한국어 カタカナ",
                {{Script::Hangul, "한국어 "}, {Script::Katakana, "カタカナ"}}},
        RunCase{"Devanagari", "नमस्ते दुनिया।", {{Script::Devanagari, "नमस्ते दुनिया।"}}},
        RunCase{"Thai", "สวัสดีครับ 123", {{Script::Thai, "สวัสดีครับ 123"}}},
        RunCase{"ManyScripts",
                "Привет Γειά Բարեւ გამარჯობა ሰላም",
                {{Script::Cyrillic, "Привет "},
                 {Script::Greek, "Γειά "},
                 {Script::Armenian, "Բարեւ "},
                 {Script::Georgian, "გამარჯობა "},
                 {Script::Ethiopic, "ሰላም"}}},
        RunCase{"IndicAndSoutheastAsian",
                "বাংলা ਪੰਜਾਬੀ ગુજરાતી ଓଡ଼ିଆ தமிழ் తెలుగు ಕನ್ನಡ മലയാളം සිංහල ລາວ ខ្មែរ မြန်မာ བོད",
                {{Script::Bengali, "বাংলা "},
                 {Script::Gurmukhi, "ਪੰਜਾਬੀ "},
                 {Script::Gujarati, "ગુજરાતી "},
                 {Script::Oriya, "ଓଡ଼ିଆ "},
                 {Script::Tamil, "தமிழ் "},
                 {Script::Telugu, "తెలుగు "},
                 {Script::Kannada, "ಕನ್ನಡ "},
                 {Script::Malayalam, "മലയാളം "},
                 {Script::Sinhala, "සිංහල "},
                 {Script::Lao, "ລາວ "},
                 {Script::Khmer, "ខ្មែរ "},
                 {Script::Myanmar, "မြန်မာ "},
                 {Script::Tibetan, "བོད"}}},
        RunCase{"InvalidUtf8BecomesReplacementInRun",
                "ab\xFF\xC3"
                "cd",
                {{Script::Latin, "ab\uFFFD\uFFFDcd"}}}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

} // namespace
