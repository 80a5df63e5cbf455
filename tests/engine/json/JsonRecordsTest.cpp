/*
 * Reads and writes the sample records and compares the exact text or the resulting members. The
 * golden test fixes the byte form of whole documents; the tests after it take one rule at a time:
 * number and enum forms, renamed or one-way members, null, missing and unknown members, name
 * matching and map order. Most of these rules come from what a record's Describe function
 * declares, so a change there shows up here as a changed string. Optional values are tested or
 * asserted before use where failure is a real possibility, since dereferencing an empty one would
 * be undefined.
 */
#include "tests/engine/json/TestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace json_test {
namespace {

using engine::json::FromString;
using engine::json::ToString;

// Golden documents: reading then writing each must give back the same bytes.
TEST(JsonRecords, GoldenRoundTripsAreByteExact) {
    // The language appears as "_fr" because Settings asks for names, whereas the startup document
    // below has the number 11 for the same enum.
    const std::string settings =
        R"({"music_volume":0.0,"music_mute":true,"effects_volume":0.5,"effects_mute":false,)"
        R"("show_splash_screen":false,"language":"_fr"})";
    const std::string startup =
        R"({"isNarrationEnabled":true,"isBackgroundMusicEnabled":true,"languageCode":11,)"
        R"("hideIntroBanner":false,"startUpCount":3,)"
        R"("lastDateStarted":"2024-03-05T14:07:09.1234567+02:00","testTextOverFlow":false})";
    // story3 stands before story1 and gems2 before gems1 on purpose: a container that sorts its
    // keys would change the bytes.
    const std::string kids =
        R"([{"progress":{"Achievements":[{"id":"ach_story1","levels_complete":1,"count":3}],)"
        R"("Stories":[{"id":"story1","read_count":3,"is_downloaded":true}],)"
        R"("collections":[{"id":"gems1","items":[{"item":"piece1","count":2}]}],)"
        R"("gemsCollectedPerStory":{"story3":{"gems2":1,"gems1":2},"story1":{}}},)"
        R"("serverState":"Received","avatar_id":4,"color_id":2,"created_dt":null,"id":7,"name":"Ann"}])";
    // The deleted kids sit in a std::map, so their names must be in sorted order here or the text
    // would not come back the same. The token is left out because it is never written.
    const std::string account =
        R"({"emailAddress":"p@example.com","isEmailVerified":true,"username":null,)"
        R"("previouslyDeletedKids":{"Ben":-2,"Cy":12},"validToken":true,"lastUsedKidId":7})";

    auto s = FromString<Settings>(settings);
    ASSERT_TRUE(s.Ok()) << s.error;
    EXPECT_EQ(ToString(*s.value), settings);
    auto st = FromString<StartupData>(startup);
    ASSERT_TRUE(st.Ok()) << st.error;
    EXPECT_EQ(ToString(*st.value), startup);
    auto k = FromString<std::vector<Kid>>(kids);
    ASSERT_TRUE(k.Ok()) << k.error;
    EXPECT_EQ(ToString(*k.value), kids);
    auto a = FromString<Account>(account);
    ASSERT_TRUE(a.Ok()) << a.error;
    EXPECT_EQ(ToString(*a.value), account);
}

TEST(JsonRecords, IndentedFormUsesTwoBlanksAndOneMemberPerLine) {
    StoryProgress story;
    story.id = "story2";
    story.read_count = 1;
    CollectibleSetProgress set;
    set.id = "gems1";
    // The second argument is the number of blanks per level. An empty list stays "[]" on its line
    // and is not opened over two lines.
    EXPECT_EQ(ToString(story, 2),
              "{\n  \"id\": \"story2\",\n  \"read_count\": 1,\n  \"is_downloaded\": false\n}");
    EXPECT_EQ(ToString(set, 2), "{\n  \"id\": \"gems1\",\n  \"items\": []\n}");
    // Layout carries no data: the indented text read back gives the same compact text as the
    // original record.
    auto back = FromString<StoryProgress>(ToString(story, 2));
    ASSERT_TRUE(back.value);
    EXPECT_EQ(ToString(*back.value), ToString(story));
}

TEST(JsonRecords, DefaultsOfAFreshInstallAreWrittenInDeclarationOrder) {
    // No date has been set, so the default DateTime appears as the first day of year 1, not as
    // null.
    EXPECT_EQ(ToString(StartupData{}),
              R"({"isNarrationEnabled":true,"isBackgroundMusicEnabled":true,"languageCode":11,)"
              R"("hideIntroBanner":false,"startUpCount":0,)"
              R"("lastDateStarted":"0001-01-01T00:00:00","testTextOverFlow":false})");
}

// Floats print like a .NET writer for simple values: shortest digits, whole numbers with ".0".
TEST(JsonRecords, FloatsPrintShortestAndRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    // One third shows why floats need their own shortest form: 0.33333334 is enough to find the
    // same float again, while the value widened to double would print as 0.3333333432674408.
    // 16777216 is 2^24 and must come out in plain digits, without an exponent.
    const Case floats[] = {{0.0f, "0.0"},
                           {0.5f, "0.5"},
                           {1.0f, "1.0"},
                           {0.1f, "0.1"},
                           {0.3f, "0.3"},
                           {-2.5f, "-2.5"},
                           {1.0f / 3, "0.33333334"},
                           {16777216.0f, "16777216.0"},
                           {0.75f, "0.75"},
                           {123.456f, "123.456"}};
    for (const Case& c : floats) {
        std::string text = ToString(c.value);
        EXPECT_EQ(text, c.text);
        auto back = FromString<float>(text);
        ASSERT_TRUE(back.value) << text;
        // Comparing bytes is stricter than ==, which would take -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&*back.value, &c.value, sizeof(float)), 0) << text;
    }
    EXPECT_EQ(ToString(0.1), "0.1");
    // The same fraction as a double needs sixteen digits, so the digit count follows the type.
    EXPECT_EQ(ToString(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(ToString(2.0), "2.0");
    // JSON has no number form for NaN or the infinities, so they travel as quoted strings and are
    // read from strings again.
    EXPECT_EQ(ToString(std::nan("")), "\"NaN\"");
    EXPECT_TRUE(std::isinf(*FromString<double>("\"-Infinity\"").value));
    EXPECT_EQ(*FromString<float>("3").value, 3.0f); // integers read into floats
}

TEST(JsonRecords, RenamedAndHiddenMembers) {
    AchievementProgress achievement;
    achievement.id = "ach_scholar";
    achievement.stars = 2;
    achievement.progress = 7;
    // The JSON names come from Describe, not from the members: stars is written as
    // "levels_complete" and progress as "count".
    EXPECT_EQ(ToString(achievement), R"({"id":"ach_scholar","levels_complete":2,"count":7})");

    StoryProgress story;
    story.collectibles_count = 9;
    auto read = FromString<StoryProgress>(R"({"id":"s","collectibles_count":4})");
    // The 4 in the document is treated like any unknown name, so the member keeps its initial 0.
    EXPECT_EQ(read.value->collectibles_count, 0); // unlisted members are neither written nor read
    EXPECT_EQ(ToString(story).find("collectibles"), std::string::npos);

    // A not-written member is still read (an earlier version's token), and disappears on writing.
    auto account =
        FromString<Account>(R"({"username":"p","token":{"access_token":"abc","expires_in":3600}})");
    ASSERT_TRUE(account.Ok()) << account.error;
    ASSERT_TRUE(account.value->token);
    EXPECT_EQ(account.value->token->access_token, "abc");
    // The search is case-sensitive, so the "validToken" member, which is written, does not match.
    EXPECT_EQ(ToString(*account.value).find("token\":"), std::string::npos);
}

// Has one member for each direction a field can take: both ways, written but not read, read but
// not written, and computed on writing.
struct Totals {
    int a = 1;
    int b = 2;
    int internalOnly = 5;
    static void Describe(Fields<Totals>& f) {
        f.Field("a", &Totals::a);
        // A value in the document is passed over without an error, and the initial 2 stays.
        f.Field("b", &Totals::b).NotRead();
        f.Field("internalOnly", &Totals::internalOnly).NotWritten();
        // Has no storage behind it, so there is nothing a value read from a document could be put
        // into.
        f.Property("sum", [](const Totals& t) { return t.a + t.b; });
    }
};

TEST(JsonRecords, NotReadMembersAndWriteOnlyProperties) {
    auto read = FromString<Totals>(R"({"a":10,"b":20,"internalOnly":30,"sum":99})");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.value->a, 10);
    EXPECT_EQ(read.value->b, 2);
    EXPECT_EQ(read.value->internalOnly, 30);
    // The sum is worked out from the members as they are now, 10 + 2 = 12. Neither the 99 nor the
    // 20 of the document has any influence.
    EXPECT_EQ(ToString(*read.value), R"({"a":10,"b":2,"sum":12})");
}

TEST(JsonRecords, MemberFilterLeavesNamedMembersOut) {
    Kid kid;
    engine::json::WriteOptions options;
    options.skipMembers = {"serverState", "progress"};
    // The indent of -1 gives the compact one-line form; it has to be spelled out to reach the
    // options argument.
    EXPECT_EQ(ToString(kid, -1, options),
              R"({"avatar_id":2,"color_id":2,"created_dt":null,"id":-1,"name":null})");
}

TEST(JsonRecords, EnumsByNameOrNumberPerField) {
    Kid kid;
    kid.serverState = ServerState::Received;
    EXPECT_NE(ToString(kid).find(R"("serverState":"Received")"), std::string::npos);
    StartupData startup;
    startup.languageCode = Language::_fr;
    // languageCode is not marked EnumAsName, so _fr is written as its value 18.
    EXPECT_NE(ToString(startup).find(R"("languageCode":18)"), std::string::npos);

    // Reading takes both forms, names also without regard to case.
    struct Case {
        const char* json;
        ServerState expected;
    };
    // 3 is Received because the enumerators count from 0.
    const Case cases[] = {{R"({"serverState":3})", ServerState::Received},
                          {R"({"serverState":"Sent"})", ServerState::Sent},
                          {R"({"serverState":"unsent"})", ServerState::Unsent}};
    for (const Case& c : cases) {
        auto read = FromString<Kid>(c.json);
        ASSERT_TRUE(read.Ok()) << c.json << ": " << read.error;
        EXPECT_EQ(read.value->serverState, c.expected) << c.json;
    }
    // How a field is written does not limit how it is read: this one is written as a number and
    // still takes a name.
    EXPECT_EQ(FromString<StartupData>(R"({"languageCode":"_de"})").value->languageCode, Language::_de);

    // A value without a name is written as its number even where names are asked for.
    kid.serverState = static_cast<ServerState>(9);
    EXPECT_NE(ToString(kid).find(R"("serverState":9)"), std::string::npos);
}

TEST(JsonRecords, NullHandling) {
    // A document holding just null is no record, without an error.
    auto none = FromString<Account>("null");
    // Callers must therefore test both: Ok() alone does not mean that there is a value to
    // dereference.
    EXPECT_TRUE(none.Ok());
    EXPECT_FALSE(none.value);
    auto noList = FromString<std::vector<Kid>>(" null ");
    EXPECT_TRUE(noList.Ok());
    EXPECT_FALSE(noList.value);

    // Absent values are written as null.
    EXPECT_EQ(ToString(std::unique_ptr<Account>{}), "null");
    EXPECT_EQ(ToString(std::optional<Account>{}), "null");

    // null in a member: optionals become empty, other members keep their defaults.
    auto kid = FromString<Kid>(R"({"name":null,"avatar_id":null,"progress":null,"created_dt":"x"})");
    ASSERT_TRUE(kid.Ok()) << kid.error;
    EXPECT_FALSE(kid.value->name);
    EXPECT_EQ(kid.value->avatar_id, 2);
    // created_dt is a plain optional string, so text that is no date is accepted as it stands.
    EXPECT_EQ(kid.value->created_dt, "x");
    auto settings = FromString<Settings>(R"({"music_mute":null,"language":null})");
    // Null leaves the default _en in place; it does not become 0, which is not a Language
    // enumerator.
    EXPECT_EQ(settings.value->language, Language::_en);
}

TEST(JsonRecords, UnknownMembersAreSkippedAndMissingOnesKeepDefaults) {
    // The unknown member is a nested one, so the whole value has to be skipped, not just the next
    // token, for the read to go on.
    auto kid = FromString<Kid>(R"({"id":5,"extra":{"deep":[1,2,{"x":null}]},"future_flag":true})");
    ASSERT_TRUE(kid.Ok()) << kid.error;
    EXPECT_EQ(kid.value->id, 5);
    EXPECT_EQ(kid.value->avatar_id, 2);
    EXPECT_EQ(kid.value->serverState, ServerState::CreationProcess);
    auto settings = FromString<Settings>(R"({"music_mute":true})");
    EXPECT_EQ(settings.value->language, Language::_en);
    // Comparing the written text covers all described members at once, including the nested
    // progress.
    EXPECT_EQ(ToString(*FromString<Kid>("{}").value), ToString(Kid{}));
}

// The two names differ in case alone, which makes the order of the matching rules visible.
struct TwoCases {
    int lower = 0;
    int upper = 0;
    static void Describe(Fields<TwoCases>& f) {
        f.Field("id", &TwoCases::lower);
        f.Field("ID", &TwoCases::upper);
    }
};

TEST(JsonRecords, MemberNamesMatchExactlyFirstThenWithoutCase) {
    auto kid = FromString<Kid>(R"({"AVATAR_ID":5,"Color_Id":6,"NAME":"Zoe"})");
    ASSERT_TRUE(kid.Ok()) << kid.error;
    EXPECT_EQ(kid.value->avatar_id, 5);
    EXPECT_EQ(kid.value->color_id, 6);
    EXPECT_EQ(kid.value->name, "Zoe");

    // Matching without case first would send both values to lower, leaving upper at 0. The
    // document has "ID" first so that its order cannot hide this.
    auto exact = FromString<TwoCases>(R"({"ID":2,"id":1})");
    EXPECT_EQ(exact.value->lower, 1);
    EXPECT_EQ(exact.value->upper, 2);
    auto loose =
        FromString<TwoCases>(R"({"Id":3})"); // no exact match: the first member matching without case
    EXPECT_EQ(loose.value->lower, 3);
    EXPECT_EQ(loose.value->upper, 0);
}

TEST(JsonRecords, MapsKeepInsertionOrderOrSortWithTheirContainer) {
    PlayerProgress progress;
    // Inserted in reverse alphabetical order, so sorting would be noticed.
    progress.gemsCollectedPerStory["story9"]["b"] = 1;
    progress.gemsCollectedPerStory["story1"]["a"] = 2;
    EXPECT_NE(ToString(progress).find(R"({"story9":{"b":1},"story1":{"a":2}})"), std::string::npos);

    std::map<int, std::string> byNumber{{10, "x"}, {2, "y"}};
    // Keys are sorted as ints before they become text: 2 comes before 10, though "10" comes before
    // "2" as strings.
    EXPECT_EQ(ToString(byNumber), R"({"2":"y","10":"x"})");
    // JSON names are always strings, so reading has to turn "2" and "10" back into ints.
    auto back = FromString<std::map<int, std::string>>(R"({"2":"y","10":"x"})");
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(*back.value, byNumber);
}

} // namespace
} // namespace json_test
