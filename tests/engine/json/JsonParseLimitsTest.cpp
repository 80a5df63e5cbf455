// The parser: linear in the number of members, member order and repeated names as before, and
// texts beyond the depth or size limit refused.
#include "engine/json/Json.h"

#include <gtest/gtest.h>

using engine::json::Json;
using engine::json::ParseLimits;
using engine::json::ParseStats;

namespace {

std::string ObjectOf(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

std::size_t ComparisonsFor(int members) {
    ParseStats stats;
    ParseLimits limits;
    limits.stats = &stats;
    auto parsed = engine::json::Parse(ObjectOf(members), nullptr, limits);
    EXPECT_TRUE(parsed && parsed->size() == static_cast<std::size_t>(members));
    return stats.nameComparisons;
}

TEST(JsonParse, WorkGrowsInProportionToTheMembers) {
    const std::size_t small = ComparisonsFor(100000);
    const std::size_t large = ComparisonsFor(200000);
    EXPECT_LT(large, 2 * small + 1000) << "doubling the members at most doubles the work";
    EXPECT_LT(large, 4u * 200000u);
}

TEST(JsonParse, KeepsMemberOrderAndTheLastValueOfARepeatedName) {
    for (int members : {3, 40}) { // below and above the size at which objects are indexed
        std::string text = ObjectOf(members);
        text.back() = ',';
        text += "\"k1\":\"again\",\"z\":[1,{\"b\":1,\"a\":2}]}";
        auto parsed = engine::json::Parse(text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->size(), static_cast<std::size_t>(members + 1));
        EXPECT_EQ(parsed->begin().key(), "k0");
        EXPECT_EQ(std::next(parsed->begin()).key(), "k1");
        EXPECT_EQ((*parsed)["k1"], "again");
        EXPECT_EQ(engine::json::Dump((*parsed)["z"]), R"([1,{"b":1,"a":2}])");
    }
}

TEST(JsonParse, RefusesTextsBeyondTheLimits) {
    struct Row {
        std::string text;
        bool accepted;
        const char* error;
    };
    const std::string deep256 = std::string(256, '[') + std::string(256, ']');
    const std::string deep257 = std::string(257, '[') + std::string(257, ']');
    ParseLimits small;
    small.maxBytes = 8;
    for (const Row& row : {Row{deep256, true, ""}, Row{deep257, false, "nested deeper than 256 levels"},
                           Row{"{\"a\":[1,2]}", true, ""}, Row{"{\"a\":", false, "malformed JSON: "}}) {
        std::string error;
        auto parsed = engine::json::Parse(row.text, &error);
        EXPECT_EQ(parsed.has_value(), row.accepted) << row.text.substr(0, 20);
        EXPECT_TRUE(error.starts_with(row.error)) << error;
    }
    std::string error;
    EXPECT_FALSE(engine::json::Parse("[1,2,3,4,5]", &error, small));
    EXPECT_EQ(error, "larger than 8 bytes");
    EXPECT_TRUE(engine::json::Parse("[1,2,3]", &error, small));
}

// A refused text is described in the library's own words, with its line and column; a text the
// quick scanner does not take but the library does (a byte-order mark) is still read.
TEST(JsonParse, RefusedTextsKeepTheLibrarysMessageAndOddFormsAreStillRead) {
    for (const std::string text : {"[1,]", "{\"a\" 1}", "\n\n  tru", "[1] /* open", "[\"\\x\"]", "[1e400]"}) {
        std::string expected;
        try {
            (void)Json::parse(text, nullptr, true, true);
        } catch (const Json::exception& e) {
            std::string what = e.what();
            expected = "malformed JSON: " + what.substr(what.find("] ") + 2);
        }
        std::string error;
        EXPECT_FALSE(engine::json::Parse(text, &error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
    auto bom = engine::json::Parse("\xEF\xBB\xBF{\"a\": 1}");
    ASSERT_TRUE(bom);
    EXPECT_EQ((*bom)["a"], 1);
}

} // namespace
