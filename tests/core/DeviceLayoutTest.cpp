/*
 * Checks the code that adapts the interface to the device and to the reading direction. The
 * screen's side ratio decides between phone and tablet, which in turn decides whether a viewport
 * leaves a strip free. The language gives the direction, which decides the side of that strip and
 * whether a SelfSpawner replaces its object with a variant from the PrefabCacher. Language, screen
 * size and prefab list are static, so tests set them before the components run and the fixture
 * restores them.
 */
#include "core/LocalizationManager.h"
#include "core/layout/DestroyOutsideOfEditor.h"
#include "core/layout/DeviceTypeDetector.h"
#include "core/layout/SelfSpawner.h"
#include "core/layout/SetSceneObjectsActive.h"
#include "core/layout/ViewportSizeChanger.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/templates/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace marivel;

namespace {

struct ScreenCase {
    int width;
    int height;
    bool phone;
};

class PhoneOrTablet : public testing::TestWithParam<ScreenCase> {};

// Long side over short side makes the answer independent of orientation, which is why each size is
// tried both ways round.
TEST_P(PhoneOrTablet, DependsOnTheLongSideOverTheShortSide) {
    const auto& c = GetParam();
    EXPECT_EQ(DeviceTypeDetector::IsPhone(c.width, c.height), c.phone) << c.width << "x" << c.height;
    EXPECT_EQ(DeviceTypeDetector::IsPhone(c.height, c.width), c.phone) << "either orientation";
}

// The first two sizes enclose the limit: 1450/1000 = 1.45 is a phone and 1440/1000 = 1.44 is not.
// 1280x800 gives 1.6 and counts as a phone, 2048x1536 gives about 1.33 and counts as a tablet, and
// a square is a tablet too.
INSTANTIATE_TEST_SUITE_P(DeviceTypeDetector, PhoneOrTablet,
                         testing::Values(ScreenCase{1450, 1000, true}, ScreenCase{1440, 1000, false},
                                         ScreenCase{1000, 1000, false}, ScreenCase{1920, 1080, true},
                                         ScreenCase{1280, 800, true}, ScreenCase{1500, 1000, true},
                                         ScreenCase{2048, 1536, false}, ScreenCase{2000, 1000, true}));

class DeviceLayoutTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The size is static and would otherwise carry over into the next test.
        engine::Screen::SetSize(1280, 720);
        LocalizationManager::ResetForTests();
        PrefabCacher::ResetForTests();
        EngineFixture::TearDown();
    }
};

// Switching the size within one test shows that no earlier answer is remembered.
TEST_F(DeviceLayoutTest, TheScreenSizeIsReadAtEveryCall) {
    engine::Screen::SetSize(engine::Screen::kTabletWidth, engine::Screen::kTabletHeight);
    EXPECT_TRUE(DeviceTypeDetector::IsTablet());
    engine::Screen::SetSize(engine::Screen::kPhoneWidth, engine::Screen::kPhoneHeight);
    EXPECT_TRUE(DeviceTypeDetector::IsPhone());
}

struct ViewportCase {
    Languages language;
    int width, height;
    engine::Vec2 pivot, position, size;
};

// Takes WithParamInterface and not TestWithParam, since the fixture already brings gtest's Test
// base and a second one would be ambiguous.
class ViewportLayouts : public DeviceLayoutTest, public testing::WithParamInterface<ViewportCase> {};

TEST_P(ViewportLayouts, LeaveTheStripOnThePhoneSide) {
    const auto& c = GetParam();
    LocalizationManager::Init(c.language);
    engine::Screen::SetSize(c.width, c.height);
    auto* parent = engine::GameObject::Create("Parent");
    engine::RectOf(parent)->setSizeDelta({1000, 600});
    auto* view = engine::GameObject::Create("View", parent);
    auto* rect = engine::RectOf(view);
    // An uneven pivot and a rotation are set so the changes can be seen: the pivot's y of 0.25 has
    // to survive in each case, while the 30 degrees have to be cleared.
    rect->setPivot({0.5f, 0.25f});
    view->transform().setLocalEulerAngles({0, 0, 30});
    view->AddComponent<ViewportSizeChanger>();
    RunFrames(1);
    EXPECT_EQ(rect->pivot(), c.pivot);
    EXPECT_EQ(rect->anchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vec2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), c.size);
    EXPECT_EQ(view->transform().localEulerAngles().z, 0);
    // The position is compared only where a strip is left; without one the case's position is not
    // checked.
    if (c.size.x != 0) {
        EXPECT_EQ(rect->anchoredPosition(), c.position);
    }
}

// With stretched anchors in a parent 1000 wide, a size of -130 makes the view 870 wide. In English
// the pivot is on the left edge and moved by 130, so the view covers 130 to 1000. In Arabic the
// pivot is on the right edge and moved by -130, so it covers 0 to 870. The tablet size keeps the
// full width and the pivot's x of 0.5.
INSTANTIATE_TEST_SUITE_P(
    ViewportSizeChanger, ViewportLayouts,
    testing::Values(ViewportCase{Languages::_en, 1920, 1080, {0, 0.25f}, {130, 0}, {-130, 0}},
                    ViewportCase{Languages::_ar, 1920, 1080, {1, 0.25f}, {-130, 0}, {-130, 0}},
                    ViewportCase{Languages::_en, 2048, 1536, {0.5f, 0.25f}, {0, 0}, {0, 0}}));

TEST_F(DeviceLayoutTest, SelfSpawnerSwapsOnlyTheOtherDirection) {
    auto saved = engine::ResourceStore::Shared().root();
    // Templates are looked up under this root, so the variant written below can be found by its
    // name. The old root is put back at the end because the store is shared.
    engine::ResourceStore::Shared().SetRoot(DataDir());
    std::ofstream(DataDir() / "PanelRtl.json") << R"({"root": {"name": "PanelRtl"}})";
    auto* registry = engine::GameObject::Create("Registry");
    // Inactive until the prefab list is set, so that the cacher does not start without it.
    registry->SetActive(false);
    registry->AddComponent<PrefabCacher>()->SetPrefabs(
        {PrefabEntry{"Panel", {{UILayoutType::RightToLeft, {"PanelRtl"}}}}});
    registry->SetActive(true);
    auto* screen = engine::GameObject::Create("Screen");
    auto makePanel = [&](bool rightToLeft) {
        auto* panel = engine::GameObject::Create("Panel", screen);
        auto* spawner = panel->AddComponent<SelfSpawner>();
        spawner->rightToLeft = rightToLeft;
        spawner->spawnKey = "Panel";
    };
    LocalizationManager::Init(Languages::_ar);
    makePanel(true); // built for this direction: stays
    makePanel(false);
    engine::GameObject::Create("Footer", screen);
    RunFrames(2);
    std::vector<std::string> names;
    for (auto* child : screen->children()) {
        names.push_back(child->name());
    }
    // The left-to-right panel is gone and its variant comes last, after "Footer": it is added at
    // the end of the parent, not in the place of the object it replaces.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Footer", "PanelRtl"}));
    engine::ResourceStore::Shared().SetRoot(saved);
}

// A layout rectangle's variant is placed by its own anchors in the parent, not at the world
// position it had while it had no rectangle to be placed in.
TEST_F(DeviceLayoutTest, SelfSpawnerPlacesALaidOutVariantByItsAnchors) {
    auto saved = engine::ResourceStore::Shared().root();
    engine::ResourceStore::Shared().SetRoot(DataDir());
    std::ofstream(DataDir() / "CornerRtl.json") << R"({"root": {"name": "Corner", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [100, -50],
                                              "sizeDelta": [40, 40]}}]}})";
    auto* registry = engine::GameObject::Create("Registry");
    registry->SetActive(false);
    registry->AddComponent<PrefabCacher>()->SetPrefabs(
        {PrefabEntry{"Corner", {{UILayoutType::RightToLeft, {"CornerRtl"}}}}});
    registry->SetActive(true);
    auto* screen = engine::GameObject::Create("Screen");
    auto* screenRect = screen->AddComponent<engine::RectTransform>();
    screenRect->setSizeDelta({1000, 500});
    // Moves the parent away from the origin, so that confusing world and parent coordinates would
    // change the numbers checked below.
    screenRect->setAnchoredPosition({300, 200});
    auto* corner = engine::GameObject::Create("Corner", screen);
    corner->AddComponent<engine::RectTransform>();
    corner->AddComponent<SelfSpawner>()->spawnKey = "Corner";
    LocalizationManager::Init(Languages::_ar);
    RunFrames(2);
    // One child means that the original has been removed and not just joined by the variant.
    ASSERT_EQ(screen->childCount(), 1u);
    auto* placed = screen->GetChild(0)->GetComponent<engine::RectTransform>();
    ASSERT_NE(placed, nullptr);
    // The parent's top-left corner is (-500, 250) in its own space.
    EXPECT_EQ(placed->gameObject()->transform().localPosition().x, -400.0f);
    // From that corner the anchored position (100, -50) leads to -500 + 100 = -400 and 250 - 50 =
    // 200.
    EXPECT_EQ(placed->gameObject()->transform().localPosition().y, 200.0f);
    EXPECT_EQ(placed->anchoredPosition().x, 100.0f);
    engine::ResourceStore::Shared().SetRoot(saved);
}

TEST_F(DeviceLayoutTest, EditorObjectsVanishAndListsSwitch) {
    auto* editorOnly = engine::GameObject::Create("Gizmo");
    editorOnly->AddComponent<DestroyOutsideOfEditor>();
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Gizmo"), nullptr);

    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    // The two objects start in different states to tell setting from toggling. The first call
    // switches both off, since the active field is still false; a toggle would have switched this
    // one on.
    b->SetActive(false);
    auto* switcher = engine::GameObject::Create("Switch")->AddComponent<SetSceneObjectsActive>();
    switcher->objects = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
    switcher->SetActive();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    switcher->active = true;
    switcher->SetActive();
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
}

} // namespace
