#include "UiFixture.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedScreen; // pixels, y down, in a 320x200 canvas
};

class RectTransformLayout : public ui_testing::UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformLayout, PlacesTheRectangleOnScreen) {
    const auto& c = GetParam();
    auto* go = GameObject::Create("Box", canvasObject);
    auto* rt = RectOf(go);
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);
    Canvas::ForceUpdateCanvases();
    Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expectedScreen.x, 1e-3);
    EXPECT_NEAR(r.y, c.expectedScreen.y, 1e-3);
    EXPECT_NEAR(r.width, c.expectedScreen.width, 1e-3);
    EXPECT_NEAR(r.height, c.expectedScreen.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayout,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {110, 75, 100, 50}},
        RectCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {40, 20}, {10, -5}, {10, 5, 40, 20}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {10, 5, 300, 190}},
        RectCase{"StripOnLeftPivotRight", {0, 0}, {0, 1}, {1, 0.5f}, {30, 0}, {30, 0}, {0, 0, 30, 200}},
        RectCase{"BottomRightOffset", {1, 0}, {1, 0}, {1, 0}, {50, 50}, {-10, 10}, {260, 140, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

using RectTransformTest = ui_testing::UiFixture;

// Reports its object's rectangle size as it is destroyed.
class RectProbe : public Component {
public:
    Vec2* seen = nullptr;

protected:
    void OnDestroy() override { *seen = GetComponent<RectTransform>()->rect().size(); }
};

TEST_F(RectTransformTest, KeepsAnchoredPositionWhenTheParentResizes) {
    auto* parent = Box("Parent", nullptr, {0, 0}, {200, 100});
    auto* child = GameObject::Create("Child", parent);
    auto* rt = RectOf(child);
    rt->setAnchors({1, 1}, {1, 1});
    rt->setSizeDelta({10, 10});
    rt->setAnchoredPosition({-5, -5});
    RectOf(parent)->setSizeDelta({300, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-5, -5));
    EXPECT_NEAR(child->transform().localPosition().x, 145, 1e-4);
}

TEST_F(RectTransformTest, ReadsBackALocalPositionMovedByOtherCode) {
    auto* go = Box("Box", nullptr, {10, 20}, {50, 50});
    go->transform().setLocalPosition({40, 25, 0}); // as a tween would
    EXPECT_EQ(RectOf(go)->anchoredPosition(), Vec2(40, 25));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(go->transform().localPosition().xy(), Vec2(40, 25));
}

// The parent's rectangle is looked up again whenever the parent or its components change.
TEST_F(RectTransformTest, FollowsTheParentRectangleAsTheParentChanges) {
    auto* wide = Box("Wide", nullptr, {0, 0}, {200, 100});
    auto* narrow = Box("Narrow", nullptr, {0, 0}, {40, 20});
    auto* child = GameObject::Create("Child", wide);
    auto* rt = RectOf(child);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setSizeDelta({0, 0});
    EXPECT_EQ(rt->rect().size(), Vec2(200, 100));

    // A change two levels up reaches a grandchild, also after the grandchild's own change.
    auto* grandchild = GameObject::Create("Grandchild", child);
    auto* inner = RectOf(grandchild);
    inner->setAnchors({0, 0}, {0.5f, 1});
    inner->setSizeDelta({0, 0});
    EXPECT_EQ(inner->rect().size(), Vec2(100, 100));
    RectOf(wide)->setSizeDelta({240, 100});
    inner->setPivot({0, 0});
    EXPECT_EQ(inner->rect().size(), Vec2(120, 100));
    RectOf(wide)->setSizeDelta({260, 80});
    EXPECT_EQ(inner->rect(), (Rect{0, 0, 130, 80}));

    child->SetParent(narrow, false);
    EXPECT_EQ(rt->rect().size(), Vec2(40, 20));

    // A parent without a rectangle gives none; one added later is found.
    auto* bare = GameObject::Create("Bare", canvasObject);
    child->SetParent(bare, false);
    EXPECT_EQ(rt->rect().size(), Vec2(0, 0));
    RectOf(bare)->setSizeDelta({30, 60});
    EXPECT_EQ(rt->rect().size(), Vec2(30, 60));

    // A destroyed rectangle is not used, whether or not it is still in the object's list.
    DestroyImmediate(RectOf(bare));
    EXPECT_EQ(rt->rect().size(), Vec2(0, 0));
    auto* second = bare->AddComponent<RectTransform>();
    second->setSizeDelta({8, 4});
    bare->AddComponent<RectTransform>()->setSizeDelta({16, 2});
    EXPECT_EQ(rt->rect().size(), Vec2(8, 4));
    // While a tree is destroyed its components are marked one object after another.
    auto* watcher = GameObject::Create("Watcher", bare);
    Vec2 seenWhileDestroyed{-1, -1};
    watcher->AddComponent<RectProbe>()->seen = &seenWhileDestroyed;
    RectOf(watcher)->setSizeDelta({0, 0});
    RectOf(watcher)->setAnchors({0, 0}, {1, 1});
    EXPECT_EQ(RectOf(watcher)->rect().size(), Vec2(8, 4));
    DestroyImmediate(bare);
    EXPECT_EQ(seenWhileDestroyed, Vec2(0, 0));
}

TEST_F(RectTransformTest, WorldCornersFollowRotationAboutTheVerticalAxis) {
    auto* go = Box("Card", nullptr, {0, 0}, {100, 60});
    go->transform().setLocalEulerAngles({0, 60, 0}); // half way through a flip
    Canvas::ForceUpdateCanvases();
    auto corners = RectOf(go)->GetWorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 50, 1e-3); // cos 60 of the width
    EXPECT_NEAR(corners[1].y - corners[0].y, 60, 1e-3);
}

} // namespace

namespace {

class ScreenToLocalPoint : public ui_testing::UiFixture {};

// The page's picture rectangle: top-left pivot, scaled and moved by a parent, as a gesture leaves it.
TEST_F(ScreenToLocalPoint, MapsThroughScaledParentsToThePivotOrigin) {
    auto* holder = Box("Holder", nullptr, {0, 0}, {200, 100});
    holder->transform().setLocalScale({2, 2, 1});
    auto* page = Box("Page", holder, {0, 0}, {50, 40});
    RectOf(page)->setPivot({0, 1});
    Canvas::ForceUpdateCanvases();
    // The page's top-left corner is at the holder's centre: screen (160, 100).
    struct Case {
        Vec2 screen;
        Vec2 local;
    };
    for (const Case& c : {Case{{160, 100}, {0, 0}}, Case{{260, 180}, {50, -40}}, Case{{150, 90}, {-5, 5}}}) {
        auto local = UiSystem::ScreenPointToLocalPointInRectangle(*RectOf(page), c.screen);
        ASSERT_TRUE(local);
        EXPECT_NEAR(local->x, c.local.x, 1e-3) << c.screen.x;
        EXPECT_NEAR(local->y, c.local.y, 1e-3) << c.screen.y;
    }
    holder->transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(UiSystem::ScreenPointToLocalPointInRectangle(*RectOf(page), {160, 100}));
}

} // namespace
