#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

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
    Rect ChildScreen(GameObject* panel, int i) {
        Canvas::ForceUpdateCanvases();
        return RectOf(panel->GetChild(static_cast<std::size_t>(i)))->ScreenRect();
    }
};

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenInARowWithPaddingAndSpacing) {
    auto* panel = Panel(3, {30, 20});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->padding = {5, 0, 10, 0};
    group->spacing = 4;
    for (int i = 0; i < 3; ++i) {
        Rect r = ChildScreen(panel, i);
        EXPECT_FLOAT_EQ(r.x, 60 + 5 + i * 34.0f) << i;
        EXPECT_FLOAT_EQ(r.y, 60);
        EXPECT_FLOAT_EQ(r.width, 30);
    }
    group->childAlignment = TextAnchor::MiddleRight;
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
    EXPECT_FLOAT_EQ(ChildScreen(panel, 1).x, 60 + 75);
    group->reverseArrangement = true;
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).y, 50);
}

TEST_F(LayoutGroupTest, GridFollowsTheColumnCountChangedAtRunTime) {
    auto* panel = Panel(5, {1, 1});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {40, 30};
    grid->spacing = {2, 3};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    Rect fourth = ChildScreen(panel, 3);
    EXPECT_FLOAT_EQ(fourth.x, 60);
    EXPECT_FLOAT_EQ(fourth.y, 50 + 33);
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).x, 60 + 84);
    grid->constraintCount = 2;
    EXPECT_FLOAT_EQ(ChildScreen(panel, 2).x, 60);
    EXPECT_FLOAT_EQ(ChildScreen(panel, 4).y, 50 + 66);
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    EXPECT_EQ(grid->ColumnCount(), 4); // (200 + 2) / 42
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
    EXPECT_EQ(RectOf(panel)->rect().size(), Vec2(34, 70));
    Box("C3", panel, {0, 0}, {30, 20});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(RectOf(panel)->rect().size(), Vec2(34, 91));
}

} // namespace
