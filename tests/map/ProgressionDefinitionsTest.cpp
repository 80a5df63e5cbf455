/*
 * Checks the progression records and their JSON reading without starting the app. The first tests
 * use small hand-made records and texts to fix the arithmetic of levels and pieces, the handling
 * of missing members and the errors for bad input. The tests of shipped data load the real
 * documents through ResourceStore and compare them with each other, so that an id, badge or
 * picture named in one place exists in the other.
 */
#include "accounts/UserDataManager.h"
#include "engine/templates/ResourceStore.h"
#include "map/progression/MetaProgression.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

using namespace marivel;

namespace {

// A missing document is recorded as a failure but does not stop the test: the caller goes on with
// empty text.
std::string Document(const std::string& name) {
    auto text = engine::ResourceStore::Shared().LoadText("progression/" + name + ".json");
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

// Gives the id under which a story is recorded: 40 becomes "story40", while 41 alone has a name of
// its own.
std::string StoryId(int n) {
    return n == 41 ? "story_gospel" : "story" + std::to_string(n);
}

TEST(ProgressionDefinitionsTest, AchievementValuesDoNotDependOnLevelOrder) {
    Achievement a;
    // The counts are out of order and 10 occurs twice, so an answer that relied on the position of
    // a level would show.
    a.levels = {{10, "ten"}, {1, "one"}, {5, "five"}, {10, "second ten"}};
    // Progress 5 reaches the levels at 1 and 5 but neither of those at 10, hence 2 stars.
    EXPECT_EQ(a.NumStarsEarned(5), 2);
    EXPECT_EQ(a.NumStarsEarned(0), 0);
    EXPECT_FALSE(a.AllStarsEarned(9));
    EXPECT_TRUE(a.AllStarsEarned(10));
    EXPECT_EQ(a.MaxProgressRequired(), 10);
    // Two levels share the highest count, and the earlier one in the list wins.
    EXPECT_EQ(a.GetHighestLevel()->description, "ten");
    // Progress is divided by the highest count, 5 / 10 = 0.5, and 30 / 10 is held at 1.
    EXPECT_FLOAT_EQ(a.NormalizedProgress(5), 0.5f);
    EXPECT_FLOAT_EQ(a.NormalizedProgress(30), 1.0f);
    // With no levels the requirement is 0 and there is no highest level, so callers must expect a
    // null pointer.
    Achievement none;
    EXPECT_EQ(none.MaxProgressRequired(), 0);
    EXPECT_EQ(none.GetHighestLevel(), nullptr);
}

TEST(ProgressionDefinitionsTest, BadgeSpriteNameDropsOnlyTheLastExtension) {
    // Only the part after the last dot goes: "badge.gold.png" keeps its first dot, and a name
    // without a dot or an empty name comes back as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {{"badge.gold.png", "badge.gold"},
                                                                    {"badge", "badge"},
                                                                    {"mrv_badge_sun.png", "mrv_badge_sun"},
                                                                    {"", ""}};
    for (auto& [file, sprite] : cases) {
        Challenge c;
        c.badge_image = file;
        EXPECT_EQ(c.badgeSpriteName(), sprite) << file;
    }
}

TEST(ProgressionDefinitionsTest, RecordsReadNamesOrNumbersAndLeaveMissingMembersEmpty) {
    // The type is given once as the number 3 and once as a name. The unknown member "extra" is
    // ignored, and the second record has no "stories" member at all.
    auto challenges = MetaProgression::DeserializeJSONList<Challenge>(
        "challenges",
        R"({"challenges":[{"id":"a","type":3,"stories":["story1"],"extra":true},{"id":"b","type":"special"}]})");
    ASSERT_EQ(challenges.size(), 2u);
    EXPECT_EQ(challenges[0].type, ChallengeType::theme_ot);
    EXPECT_EQ(challenges[0].requiredStories, std::vector<std::string>{"story1"});
    EXPECT_EQ(challenges[1].type, ChallengeType::special);
    EXPECT_TRUE(challenges[1].requiredStories.empty());
    EXPECT_EQ(challenges[0].ToString(), "ID: a, Unlock Level: 0, Required Stories: [story1]");
    // A document without the named list and a text that is not valid JSON both throw, so neither
    // can be mistaken for an empty list.
    EXPECT_THROW(MetaProgression::DeserializeJSONList<Challenge>("challenges", R"({"other":[]})"),
                 std::runtime_error);
    EXPECT_THROW(MetaProgression::DeserializeJSONList<Challenge>("challenges", "{"), std::runtime_error);
}

TEST(ProgressionDefinitionsTest, AnAchievementWithoutLevelsIsDroppedWithAnError) {
    testing_support::LogCapture log;
    // The two bad achievements differ: "ach_b" lacks the levels member and "ach_c" has an empty
    // list. Both are dropped, each with its own error, and the good one stays.
    auto achievements = MetaProgression::ParseAchievements(
        R"({"achievements":[{"achievement_id":"ach_a","levels":[{"count":1}]},{"achievement_id":"ach_b"},)"
        R"({"achievement_id":"ach_c","levels":[]}]})");
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].achievement_id, "ach_a");
    EXPECT_TRUE(log.Contains("The achievement \"ach_b\" has no levels and cannot be scored; it is left out"));
    EXPECT_TRUE(log.Contains("The achievement \"ach_c\" has no levels and cannot be scored; it is left out"));
}

TEST(ProgressionDefinitionsTest, TheShippedAchievementsAreAllScorableAndCoverEveryStory) {
    testing_support::LogCapture log;
    const std::string text = Document("achievements");
    // The plain reading keeps every record and ParseAchievements drops those without levels, so
    // equal sizes mean that nothing shipped was dropped.
    auto all = MetaProgression::DeserializeJSONList<Achievement>("achievements", text);
    auto kept = MetaProgression::ParseAchievements(text);
    EXPECT_EQ(kept.size(), all.size());
    EXPECT_EQ(log.Count("cannot be scored"), 0);
    std::set<std::string> ids;
    for (auto& a : kept) {
        // The second member of the insert result is false when the id was already in the set.
        EXPECT_TRUE(ids.insert(a.achievement_id).second) << "duplicate " << a.achievement_id;
    }
    for (const char* id : {"ach_explorer", "ach_book_worm", "ach_super_bookworm", "ach_scholar",
                           "ach_super_scholar", "ach_space"}) {
        EXPECT_TRUE(ids.count(id)) << id;
    }
    // Each story id must be the event name of exactly one achievement, whose own id is that event
    // name with "ach_" in front.
    for (int n = 1; n <= 41; ++n) {
        int matching = 0;
        for (auto& a : kept) {
            if (a.event_name == StoryId(n)) {
                ++matching;
                EXPECT_EQ(a.achievement_id, "ach_" + StoryId(n));
                EXPECT_EQ(a.ach_type, AchievementType::count);
            }
        }
        EXPECT_EQ(matching, 1) << StoryId(n);
    }
}

TEST(ProgressionDefinitionsTest, TheShippedChallengesAndSetsAreConsistent) {
    auto challenges = MetaProgression::DeserializeJSONList<Challenge>("challenges", Document("challenges"));
    ASSERT_FALSE(challenges.empty());
    // The order in the document matters: the rules tests expect no next challenge after this one.
    EXPECT_EQ(challenges.back().id, "ch_shofar");
    auto avatars = engine::json::Parse(Document("avatars"));
    ASSERT_TRUE(avatars);
    std::set<std::string> badges, colours;
    for (auto& e : (*avatars)["foreground"]) {
        badges.insert(e["sprite"].get<std::string>());
    }
    for (auto& e : (*avatars)["background"]) {
        colours.insert(e["sprite"].get<std::string>());
    }
    EXPECT_GE(badges.size(), 3u);
    EXPECT_GE(colours.size(), 3u);
    EXPECT_TRUE(colours.count("mrv_profile_background_gold"));
    std::set<std::string> storyIds;
    for (int n = 1; n <= 41; ++n) {
        storyIds.insert(StoryId(n));
    }
    for (auto& c : challenges) {
        // The badge file name without its extension has to match a foreground sprite in the
        // avatars document, or completing the challenge would have no badge to unlock.
        EXPECT_TRUE(badges.count(c.badgeSpriteName())) << c.id << " unlocks a badge that is not offered";
        EXPECT_FALSE(c.requiredStories.empty()) << c.id;
        for (auto& s : c.requiredStories) {
            EXPECT_TRUE(storyIds.count(s)) << c.id << " requires " << s;
        }
    }
    auto sets = MetaProgression::DeserializeJSONList<Collection>("collections", Document("collections"));
    ASSERT_GE(sets.size(), 2u);
    for (auto& set : sets) {
        // A set needs at least one piece, and below each of its items does too; only hand-made
        // sets in the tests have items that need none.
        EXPECT_GT(set.GetTotalItemsNeeded(), 0) << set.set_id;
        EXPECT_NE(engine::ResourceStore::Shared().LoadPicture("progression/pictures/" + set.set_image),
                  nullptr);
        for (auto& item : set.items) {
            EXPECT_GT(item.pieces, 0) << item.item_id;
            EXPECT_NE(engine::ResourceStore::Shared().LoadPicture("progression/pictures/" + item.item_image),
                      nullptr);
        }
    }
}

TEST(ProgressionDefinitionsTest, AnItemWithNoPiecesAddsNothingToItsSet) {
    Collection set;
    // The number in each item is its pieces: 2 + 0 + 3 gives the 5 expected below.
    set.items = {{"a", "", "", "", 2, ""}, {"b", "", "", "", 0, ""}, {"c", "", "", "", 3, ""}};
    EXPECT_EQ(set.GetTotalItemsNeeded(), 5);
    // An item that needs no pieces is still found by its id, unlike an unknown id, which gives
    // null.
    EXPECT_EQ(set.GetItem("b")->pieces, 0);
    EXPECT_EQ(set.GetItem("z"), nullptr);
}

} // namespace
