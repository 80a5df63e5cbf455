/*
 * Checks where layout groups put a panel's children, in screen pixels with y down. A test builds a
 * 200x100 panel with children on the fixture's 320x200 canvas, adds a group, sets its fields and
 * reads rectangles back. Reading a child forces a canvas update first, so a field changed between
 * two reads shows in the second without a frame being run. The panel is centred, so its edges lie
 * at x 60 and 260 and y 50 and 150, and the expected values are written as offsets from these.
 */
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <array>
#include <string>
#include <utility>

using namespace engine;

namespace {

class LayoutGroupTest : public ui_testing::UiFixture {
protected:
    // A 200x100 panel whose top-left corner is at screen (60, 50).
    GameObject* Panel(int children, Vec2 childSize) {
        auto* panel = Box("Panel", nullptr, {0, 0}, {200, 100});
        for (int i = 0; i < children; ++i) {
            Box("C" + std::to_string(i), panel, {0, 0}, childSize);
        }
        return panel;
    }
    // Indexes the children in the order Panel made them. The cast does not check i, so it must lie
    // between 0 and the child count less one.
    Rect ChildScreen(GameObject* panel, int i) {
        Canvas::ForceUpdateCanvases();
        return RectOf(panel->GetChild(static_cast<std::size_t>(i)))->ScreenRect();
    }
    // A grid of three fixed columns of 40x30 cells, spaced 2 and 3.
    static GridLayoutGroup* ThreeColumnGrid(GameObject* panel) {
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->cellSize = {40, 30};
        grid->spacing = {2, 3};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        return grid;
    }
};

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenInARowWithPaddingAndSpacing) {
    auto* panel = Panel(3, {30, 20});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->padding = {5, 0, 10, 0};
    group->spacing = 4;
    for (int i = 0; i < 3; ++i) {
        Rect r = ChildScreen(panel, i);
        // A step is the child's width plus the spacing, 30 + 4 = 34, so the children start at 65,
        // 99 and 133.
        EXPECT_FLOAT_EQ(r.x, 60 + 5 + i * 34.0f) << i;
        EXPECT_FLOAT_EQ(r.y, 60);
        EXPECT_FLOAT_EQ(r.width, 30);
    }
    group->childAlignment = TextAnchor::MiddleRight;
    // The right padding is 0, so the last child ends on the panel's edge at 260. The top padding
    // of 10 leaves 90 of height, and centring 20 in that gives y = 50 + 10 + 35 = 95.
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).x, 260 - 30);
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).y, 50 + 10 + (90 - 20) / 2.0f);
}

TEST_F(LayoutGroupTest, HorizontalControlledExpandingChildrenShareTheWidth) {
    auto* panel = Panel(4, {30, 20});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 8;
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    Rect r = ChildScreen(panel, 3);
    // Four children have three gaps between them: 200 - 24 = 176, so a child becomes 44 wide
    // instead of its own 30.
    EXPECT_FLOAT_EQ(r.width, (200 - 3 * 8) / 4.0f);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FLOAT_EQ(r.x + r.width, 260);
}

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopAndReverses) {
    auto* panel = Panel(3, {50, 20});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    EXPECT_FLOAT_EQ(ChildScreen(panel, 0).y, 50);
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).y, 50 + 2 * 25.0f);
    // Centring uses the child's own width: (200 - 50) / 2 = 75.
    EXPECT_FLOAT_EQ(ChildScreen(panel, 1).x, 60 + 75);
    group->reverseArrangement = true;
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).y, 50);
}

TEST_F(LayoutGroupTest, GridFollowsTheColumnCountChangedAtRunTime) {
    auto* panel = Panel(5, {1, 1});
    auto* grid = ThreeColumnGrid(panel);
    Rect fourth = ChildScreen(panel, 3);
    EXPECT_FLOAT_EQ(fourth.x, 60);
    // Index 3 is the first child past the three columns, so it wraps to column 0, one cell and one
    // gap down: 30 + 3 = 33.
    EXPECT_FLOAT_EQ(fourth.y, 50 + 33);
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).x, 60 + 84);
    grid->constraintCount = 2;
    // With two columns, child 2 wraps to the left edge and child 4 opens the third row at 2 * 33 =
    // 66.
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).x, 60);
    EXPECT_FLOAT_EQ(ChildScreen(panel, 4).y, 50 + 66);
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    EXPECT_EQ(grid->ColumnCount(), 4); // (200 + 2) / 42
}

// Five children in three columns of 40x30 cells (spacing 2, 3), the block aligned top-left: the
// cell (column, row from the top) each child takes, from each start corner.
struct GridCornerCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    std::array<std::pair<int, int>, 5> cells;
};

class GridStartCornerTest : public LayoutGroupTest, public ::testing::WithParamInterface<GridCornerCase> {};

TEST_P(GridStartCornerTest, FillsRowsAwayFromTheStartCorner) {
    auto* panel = Panel(5, {1, 1});
    auto* grid = ThreeColumnGrid(panel);
    // The block stays at the top left whichever corner the filling starts from. From a lower
    // corner, child 0 goes to row 1 at y 83 and the short row of two ends up at the top.
    grid->startCorner = GetParam().corner;
    for (int i = 0; i < 5; ++i) {
        const auto [col, row] = GetParam().cells[static_cast<std::size_t>(i)];
        const Rect r = ChildScreen(panel, i);
        EXPECT_FLOAT_EQ(r.x, 60 + col * 42.0f) << "child " << i;
        EXPECT_FLOAT_EQ(r.y, 50 + row * 33.0f) << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corners, GridStartCornerTest,
    ::testing::Values(
        GridCornerCase{
            "UpperLeft", GridLayoutGroup::Corner::UpperLeft, {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}}},
        // Right to left: the first child in the right column, the short last row on the right.
        GridCornerCase{
            "UpperRight", GridLayoutGroup::Corner::UpperRight, {{{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}}},
        GridCornerCase{
            "LowerLeft", GridLayoutGroup::Corner::LowerLeft, {{{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}}},
        GridCornerCase{
            "LowerRight", GridLayoutGroup::Corner::LowerRight, {{{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The centred width comes from the columns in use, 2 * 40 = 80, and not from the constraint of 4.
// Were four columns centred, the 160-wide block would start at 80 and its rightmost cell at 200
// instead of 160.
TEST_F(LayoutGroupTest, GridFromTheRightKeepsItsCentredBlockWhenItHasFewerChildrenThanColumns) {
    auto* panel = Panel(2, {1, 1});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {40, 30};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    // A block of two cells centred in the 200-wide panel: 60 + 60 .. 60 + 140; the first child right.
    EXPECT_FLOAT_EQ(ChildScreen(panel, 0).x, 60 + 100);
    EXPECT_FLOAT_EQ(ChildScreen(panel, 1).x, 60 + 60);
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithTheLayoutGroup) {
    auto* panel = Panel(3, {30, 20});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = {2, 2, 4, 4};
    group->spacing = 1;
    auto* fitter = panel->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    // Width is a child plus the side padding, 30 + 2 + 2 = 34. Height is 60 for the children, 2
    // for the two gaps and 8 for padding, 70 in all; a fourth child adds 20 and one gap, giving
    // 91.
    EXPECT_EQ(RectOf(panel)->rect().size(), Vec2(34, 70));
    Box("C3", panel, {0, 0}, {30, 20});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(RectOf(panel)->rect().size(), Vec2(34, 91));
}

} // namespace
