/*
 * Checks the sprite names built from story numbers, the JSON reading of an icon record, and the
 * conversion between activity types and their text keys. The name check runs once for each listed
 * number, while the record tests parse short JSON texts and compare the fields that come out.
 */
#include "core/stories/StoryIcon.h"
#include "core/stories/ActivityType.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

namespace {

using marivel::ActivityType;
using marivel::StoryIcon;

struct SpriteCase {
    int story;
    const char* sprite;
};

class StoryIconSpriteName : public testing::TestWithParam<SpriteCase> {};

// Sheets of nine by overall index, and story 41 by its own name on the last sheet.
TEST_P(StoryIconSpriteName, FollowsTheSheetsOfNine) {
    EXPECT_EQ(StoryIcon::IconSpriteName(GetParam().story), GetParam().sprite);
}

// The sheet is (story - 1) / 9 in whole numbers, but the bracket holds the index over all sheets,
// not the place on the sheet. Story 10 gives 9 / 9 = sheet 1 and index 9. Story 41 gives 40 / 9 =
// sheet 4, with a name in place of index 40.
INSTANTIATE_TEST_SUITE_P(Stories, StoryIconSpriteName,
                         testing::Values(SpriteCase{1, "StoryIcons-0[0]"}, SpriteCase{9, "StoryIcons-0[8]"},
                                         SpriteCase{10, "StoryIcons-1[9]"},
                                         SpriteCase{37, "StoryIcons-4[36]"},
                                         SpriteCase{40, "StoryIcons-4[39]"},
                                         SpriteCase{41, "StoryIcons-4[_story_gospel]"}));

TEST(StoryIconRecord, ReadsTheAssetAsTheSampleContentWritesIt) {
    auto read = engine::json::FromString<StoryIcon>(
        R"({"storyNumber": 7, "storyID": "story7", "stars": 3, "iconImage": "StoryIcons-0[6]",
            "activityType": 2, "storyPanelIconScale": 2.5})");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.value->storyNumber, 7);
    EXPECT_EQ(read.value->storyID, "story7");
    EXPECT_EQ(read.value->iconImage, "StoryIcons-0[6]");
    EXPECT_EQ(read.value->activityType, ActivityType::ColoringPage);
    EXPECT_FLOAT_EQ(read.value->storyPanelIconScale, 2.5f);
    EXPECT_EQ(StoryIcon::KeyFor(7), "Story 7");
}

// An unknown number does not fail the read: 9 stays in the field, has an empty key, and must be
// tested with IsKnownActivityType.
TEST(StoryIconRecord, KeepsAnActivityNumberOutsideTheFourForTheCallerToRefuse) {
    auto read = engine::json::FromString<StoryIcon>(R"({"storyNumber": 2, "activityType": 9})");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_FALSE(marivel::IsKnownActivityType(read.value->activityType));
    EXPECT_EQ(marivel::ActivityTypeKey(read.value->activityType), "");
    // The JSON above leaves the scale out, so this is the default.
    EXPECT_FLOAT_EQ(read.value->storyPanelIconScale, 3.0f);
}

TEST(ActivityTypeKeys, RoundTripTheStoryDataKeys) {
    for (auto type : {ActivityType::StoryMixup, ActivityType::MemoryMatch, ActivityType::ColoringPage,
                      ActivityType::StickerSheet}) {
        EXPECT_EQ(marivel::ActivityTypeFromKey(marivel::ActivityTypeKey(type)), type);
    }
    EXPECT_EQ(marivel::ActivityTypeKey(ActivityType::MemoryMatch), "memory_match");
    // An unknown key gives an empty optional, not some default activity.
    EXPECT_FALSE(marivel::ActivityTypeFromKey("dancing").has_value());
}

} // namespace
