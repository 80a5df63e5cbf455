/*
 * Checks how a story number turns into the names used for keys, progress, narration, data and
 * icons, and how text turns back into a story id. The parameterised test compares the forms for
 * ordinary stories and for story 41, which has special names. The remaining tests cover the limits
 * of the valid range and the replacement of a story name inside a longer key.
 */
#include "core/stories/StoryId.h"
#include "core/stories/StoryIcon.h"

#include <gtest/gtest.h>

using marivel::StoryId;

namespace {

struct Forms {
    int number;
    const char* key;
    const char* progressKey;
    const char* narrationKey;
    const char* dataKey;
    const char* iconAsset;
    const char* iconSprite;
};

class StoryIdForms : public testing::TestWithParam<Forms> {};

TEST_P(StoryIdForms, EveryNameOfTheStory) {
    const Forms& f = GetParam();
    StoryId id(f.number);
    EXPECT_EQ(id.Key(), f.key);
    EXPECT_EQ(id.ProgressKey(), f.progressKey);
    EXPECT_EQ(id.NarrationKey(), f.narrationKey);
    EXPECT_EQ(id.DataKey(), f.dataKey);
    EXPECT_EQ(id.IconAssetKey(), f.iconAsset);
    EXPECT_EQ(id.IconSpriteName(), f.iconSprite);
    // StoryIcon builds the same two names from the bare number, so a change to one class must be
    // matched in the other.
    EXPECT_EQ(marivel::StoryIcon::KeyFor(f.number), f.iconAsset);
    EXPECT_EQ(marivel::StoryIcon::IconSpriteName(f.number), f.iconSprite);
    // These three forms parse back to the same id, so story 41 is recognised as story41,
    // story_gospel and gospel_story.
    for (const char* form : {f.key, f.progressKey, f.narrationKey}) {
        EXPECT_EQ(StoryId::Parse(form), id) << form;
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryIdForms,
                         testing::Values(Forms{1, "story1", "story1", "story1", "story1_data", "Story 1",
                                               "StoryIcons-0[0]"},
                                         Forms{12, "story12", "story12", "story12", "story12_data",
                                               "Story 12", "StoryIcons-1[11]"},
                                         Forms{41, "story41", "story_gospel", "gospel_story", "story41_data",
                                               "Story 41", "StoryIcons-4[_story_gospel]"}),
                         [](const auto& info) { return "Story" + std::to_string(info.param.number); });

TEST(StoryIdTest, OnlyStoriesOneToFortyOneAreStories) {
    EXPECT_EQ(StoryId::FromNumber(0), std::nullopt);
    EXPECT_EQ(StoryId::FromNumber(42), std::nullopt);
    EXPECT_EQ(StoryId::FromNumber(41), StoryId(41));
    // Parsing needs the whole text to match: a leading zero, trailing letters, a capital S, a
    // missing prefix and a number out of range are all refused.
    for (const char* text : {"story", "story0", "story07", "story42", "story1x", "Story1", "1", ""}) {
        EXPECT_EQ(StoryId::Parse(text), std::nullopt) << text;
    }
}

TEST(StoryIdTest, OnlyStory41TakesTheGospelName) {
    EXPECT_EQ(StoryId::WithGospelName("narration_story41_title", "gospel_story"),
              "narration_gospel_story_title");
    // Story 4 shares its first digit with 41 but its key comes back unchanged.
    EXPECT_EQ(StoryId::WithGospelName("narration_story4_title", "gospel_story"), "narration_story4_title");
}

} // namespace
