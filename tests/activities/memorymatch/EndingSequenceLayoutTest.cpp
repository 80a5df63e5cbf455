// How the memory match's ending cuts the design's cards into rows of groups.
#include "activities/memorymatch/ending/EndingSequenceController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using marivel::memorymatch::CardDesignData;
using marivel::memorymatch::EndingSequenceController;

namespace {

// One layout to check. The outer size of groupSizesPerRow is the number of rows expected, so a row
// without groups still needs its own empty entry.
struct LayoutCase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits.
    std::string name;
    int entries;
    int groupSize;
    std::vector<std::vector<int>> groupSizesPerRow; // row by row, the size of each group
};

class EndingSequenceLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(EndingSequenceLayoutTest, RowsTakeTheGroupsInOrder) {
    const auto& c = GetParam();
    std::vector<CardDesignData> cards;
    for (int i = 0; i < c.entries; ++i) {
        // The index in the image name lets the checks trace each entry back to its place in the
        // input. The halved index gives neighbours the same number: entries 0 and 1 get 0, entries
        // 2 and 3 get 1.
        cards.push_back({"face" + std::to_string(i), i / 2, 1});
    }
    // The four rows hold 3 + 3 + 2 + 2 = 10 groups. Groups of two therefore take at most 20 cards,
    // so 25 entries leave the last five out, while groups of three take 30.
    auto rows = EndingSequenceController::Layout(cards, {3, 3, 2, 2}, c.groupSize);
    ASSERT_EQ(rows.size(), c.groupSizesPerRow.size());
    // Runs on across groups and rows without a reset, so a skipped, repeated or reordered entry
    // fails.
    int next = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Fatal on a mismatch, because the loop below indexes the expected sizes by this row's
        // group count.
        ASSERT_EQ(rows[r].size(), c.groupSizesPerRow[r].size()) << "row " << r;
        for (std::size_t g = 0; g < rows[r].size(); ++g) {
            ASSERT_EQ(static_cast<int>(rows[r][g].size()), c.groupSizesPerRow[r][g])
                << "row " << r << " group " << g;
            for (const auto& entry : rows[r][g]) {
                EXPECT_EQ(entry.image, "face" + std::to_string(next++)); // file order throughout
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndingSequenceLayoutTest,
    ::testing::Values(
        LayoutCase{"Twenty", 20, 2, {{2, 2, 2}, {2, 2, 2}, {2, 2}, {2, 2}}},
        LayoutCase{"MoreThanTwentyShowTwenty", 25, 2, {{2, 2, 2}, {2, 2, 2}, {2, 2}, {2, 2}}},
        LayoutCase{"NineteenLeaveALastGroupOfOne", 19, 2, {{2, 2, 2}, {2, 2, 2}, {2, 2}, {2, 1}}},
        LayoutCase{"GroupsOfThreeFillEveryRowWithThirty", 30, 3, {{3, 3, 3}, {3, 3, 3}, {3, 3}, {3, 3}}},
        LayoutCase{"FewerGroupsLeaveLaterRowsEmpty", 7, 2, {{2, 2, 2}, {1}, {}, {}}},
        LayoutCase{"NoCardsGiveEmptyRows", 0, 2, {{}, {}, {}, {}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

} // namespace
