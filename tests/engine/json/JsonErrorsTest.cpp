/*
 * Feeds faulty documents to FromString and compares the whole error text, path included. Each
 * table row becomes a test of its own, and the start of the row's name decides which record type
 * the document is read as. Paths start at "$" for the document itself and grow by a member name or
 * an index per level. Text that is not JSON at all gets the parser's position in place of a path.
 * A separate test covers writing, where bad text is repaired and not reported.
 */
#include "tests/engine/json/TestRecords.h"

#include <gtest/gtest.h>

namespace json_test {
namespace {

using engine::json::FromString;

struct ErrorCase {
    // Has two uses: it is the test's suffix, so it must be unique and hold only letters, digits
    // and underscores, and its prefix picks the type to read. A new row starting with "queue" or
    // "startup" is therefore not read as a list of kids.
    const char* name;
    const char* json;
    const char* error;
};

// Every failure names where in the document it happened.
class JsonErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonErrors, NamesThePathAndTheProblem) {
    // The queue rows need the tags in the registry. Without them the derived-member row would stop
    // at an unknown tag and never reach kid.id.
    RegisterMessageTypes();
    const ErrorCase& c = GetParam();
    std::string error;
    if (std::string_view(c.name).starts_with("queue")) {
        error = FromString<QueueData>(c.json).error;
    } else if (std::string_view(c.name).starts_with("startup")) {
        error = FromString<StartupData>(c.json).error;
    } else {
        auto result = FromString<std::vector<Kid>>(c.json);
        // A failed read must not hand over a half-filled list along with the message.
        EXPECT_FALSE(result.value);
        error = result.error;
    }
    EXPECT_EQ(error, c.error);
}

// A member name that is no plain identifier is put in brackets and quotes, so the key "story 1"
// gives gemsCollectedPerStory["story 1"] and the next level goes on with a dot. The range row uses
// 3000000000 because a 32-bit int ends at 2147483647. Columns count from 1: the malformed row has
// seven characters, so its end is noticed at column 8.
const ErrorCase Cases[] = {
    {"text_for_int", R"([{"avatar_id":"x"}])", R"($[0].avatar_id: expected an integer, got the string "x")"},
    {"fraction_for_int", R"([{},{"progress":{"Stories":[{"read_count":1.5}]}}])",
     "$[1].progress.Stories[0].read_count: expected an integer, got the number 1.5"},
    {"int_out_of_range", R"([{"id":3000000000}])",
     "$[0].id: the number 3000000000 is out of range for this integer"},
    {"unknown_enum_name", R"([{"serverState":"Gone"}])",
     R"($[0].serverState: unknown enumeration name "Gone")"},
    {"bool_expected", R"([{"progress":{"Stories":[{"is_downloaded":1}]}}])",
     "$[0].progress.Stories[0].is_downloaded: expected true or false, got the number 1"},
    {"map_value", R"([{"progress":{"gemsCollectedPerStory":{"story 1":{"gems1":true}}}}])",
     R"($[0].progress.gemsCollectedPerStory["story 1"].gems1: expected an integer, got true)"},
    {"record_expected", R"([1])", "$[0]: expected an object, got the number 1"},
    {"array_expected", R"({"id":1})", "$: expected an array, got an object"},
    {"list_expected", R"([{"progress":{"Achievements":{}}}])",
     "$[0].progress.Achievements: expected an array, got an object"},
    {"text_expected", R"([{"name":5}])", "$[0].name: expected a string, got the number 5"},
    {"startup_bad_date", R"({"lastDateStarted":"2024-13-01T00:00:00"})",
     R"($.lastDateStarted: expected an ISO 8601 date-time, got the string "2024-13-01T00:00:00")"},
    {"queue_unknown_tag", R"({"list":[{"$type":"Nope, Marivel"}]})",
     R"($.list[0].$type: unknown type tag "Nope, Marivel")"},
    {"queue_tag_not_text", R"({"failList":[{},{"$type":7}]})",
     "$.failList[1].$type: expected a type tag string, got the number 7"},
    {"queue_member_of_derived",
     R"({"list":[{"$type":"OAuthAPI.ApiLayer.AddKidMessage, Marivel","kid":{"id":[]}}]})",
     "$.list[0].kid.id: expected an integer, got an array"},
    {"malformed", R"([{"id":)",
     "malformed JSON: parse error at line 1, column 8: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
    {"trailing_garbage", "[] x",
     "malformed JSON: parse error at line 1, column 4: syntax error while parsing value - "
     "invalid literal; last read: '[] x'; expected end of input"},
};

INSTANTIATE_TEST_SUITE_P(Table, JsonErrors, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonErrorsMisc, InvalidUtf8IsReplacedOnWritingInsteadOfThrowing) {
    Kid kid;
    // The byte 0xFF cannot occur in UTF-8, so this name has no direct JSON form.
    kid.name = std::string("A\xff") + "n";
    std::string text = engine::json::ToString(kid);
    // EF BF BD is U+FFFD, the replacement character. The letters on both sides must survive, so
    // just the one bad byte is replaced.
    EXPECT_NE(text.find("\"name\":\"A\xef\xbf\xbdn\""), std::string::npos);
}

} // namespace
} // namespace json_test
