/*
 * Checks what a tap on a gem sets off: the gem hides, a piece is added to the kid's progress, and
 * a pop-up opens and raises the shared modal flag. The fixture starts the map app first and then
 * registers the pop-up's template, so a gem must not be collected before SetUp has finished. Tests
 * call Collect directly in place of a touch and then read the progress, the open windows and the
 * flag. Others time the pop-up's close, follow the sorting order given to a sparkle, and load the
 * two templates without the fixture.
 */
#include "core/WindowManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/registry/LinkRegistry.h"
#include "engine/templates/ResourceStore.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "map/MapLinks.h"
#include "map/progression/DazidGem.h"
#include "map/progression/GemCollectedWindow.h"
#include "tests/map/ProgressionFixture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// The gem and its pop-up over a started app with a device kid; the pop-up is the real template.
class GemTest : public map_test::ProgressionFixture {
protected:
    void SetUp() override {
        // The base comes first because StartApp needs the booted engine and catalog. The modal
        // flag is static, so it is cleared here as well as in TearDown; a value left over from
        // another test would otherwise decide the expectations on it.
        ProgressionFixture::SetUp();
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        PrefabCacher::ResetForTests();
        InstallMapLinks();
        WindowManager::modalDialogOpen = false;
        StartApp();
        auto* prefabs = engine::GameObject::Create("Prefabs");
        // The holder stays inactive while the component is added and given its entry, so the entry
        // is in place before the component is activated.
        prefabs->SetActive(false);
        prefabs->AddComponent<PrefabCacher>()->SetPrefabs(
            {{"GemCollectedWindow", {{UILayoutType::Any, {"GemCollectedWindow"}}}}});
        prefabs->SetActive(true);
    }
    void TearDown() override {
        WindowManager::modalDialogOpen = false;
        PrefabCacher::ResetForTests();
        ProgressionFixture::TearDown();
    }
    // Puts a bare component on a new object instead of loading the template, so a test that needs
    // a sparkle has to set sparklePSR itself.
    static DazidGem* Gem(engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create("DazidGem", parent)->AddComponent<DazidGem>();
    }
    // Searches the scene afresh on each call. The raw pointers are good only until their window is
    // destroyed, so a test that outlives a window holds a Ref.
    static std::vector<GemCollectedWindow*> Windows() {
        return engine::GameObject::FindObjectsOfType<GemCollectedWindow>();
    }
};

TEST_F(GemTest, ATapHidesTheGemCollectsAPieceAndOpensItsPopUp) {
    DazidGem* gem = Gem();
    RunFrames(1);
    gem->Collect();
    EXPECT_FALSE(gem->gameObject()->activeSelf());
    EXPECT_EQ(Progress()->NumGemsCollected(), 1);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_TRUE(WindowManager::modalDialogOpen);
    GemCollectedWindow* window = Windows()[0];
    // Checks just for the slash and the "app/" prefix, which keeps the test independent of the set
    // the piece went to.
    EXPECT_EQ(window->collectedText->text.find('/') != std::string::npos, true)
        << window->collectedText->text;
    EXPECT_EQ(window->setNameLocalizer->entryPath.rfind("app/", 0), 0u);
}

TEST_F(GemTest, WithEverySetCompleteTheGemGoesButNothingIsRecordedAndNoPopUpOpens) {
    // The condition does the work: it collects pieces until the model has none left to give. The
    // count is read after the loop, so it is the full one that the extra gem must leave unchanged.
    while (model->CollectGemAsRandomCollectible()) {
    }
    const int collected = Progress()->NumGemsCollected();
    DazidGem* gem = Gem();
    RunFrames(1);
    gem->Collect();
    EXPECT_FALSE(gem->gameObject()->activeSelf());
    EXPECT_EQ(Progress()->NumGemsCollected(), collected);
    EXPECT_TRUE(Windows().empty());
    EXPECT_FALSE(WindowManager::modalDialogOpen);
}

TEST_F(GemTest, TwoQuickGemsOpenTwoPopUpsAndTheFirstCloseClearsTheModalFlag) {
    DazidGem* first = Gem();
    DazidGem* second = Gem();
    RunFrames(1);
    first->Collect();
    second->Collect();
    EXPECT_EQ(Progress()->NumGemsCollected(), 2);
    auto windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    RunSeconds(0.6);
    // The flag is one bool, not a count of open windows: two openings set it to the same true, and
    // a single close sets it back to false.
    windows[0]->Close();
    EXPECT_FALSE(WindowManager::modalDialogOpen) << "cleared though the second pop-up is still open";
    RunSeconds(0.6);
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(GemTest, ThePopUpClosesOnceAndGoesAfterItsCloseSequence) {
    // The window is held through a Ref because it destroys itself during the test; the Ref then
    // turns false, where a raw pointer would dangle.
    Gem()->Collect();
    ASSERT_EQ(Windows().size(), 1u);
    engine::Ref<GemCollectedWindow> window(Windows()[0]);
    RunSeconds(0.6);
    window->Close();
    RunSeconds(0.3);
    window->Close(); // a second close must not start the sequence again
    // This is 0.3 + 0.25 = 0.55 s after the first close, just past the 0.5 s sequence. Had the
    // second close restarted it, the window would last until 0.8 s and still be here.
    RunSeconds(0.25);
    EXPECT_FALSE(window) << "gone 0.5 s after the first close";
}

TEST_F(GemTest, TheSparkleTakesTheOverrideOrtheCanvasOrderPlusOne) {
    auto* holder = engine::GameObject::Create("Holder");
    holder->AddComponent<DazidGemSparkleSortingOrderOverride>()->sortingOrder = 12;
    auto* sparkle = engine::GameObject::Create("Sparkle")->AddComponent<engine::SpriteRenderer>();
    auto* gem = engine::GameObject::Create("Gem", holder);
    // Inactive while it is built, so that sparklePSR is set before the component starts and looks
    // for an order to apply.
    gem->SetActive(false);
    gem->AddComponent<DazidGem>()->sparklePSR = engine::Ref<engine::Renderer2D>(sparkle);
    gem->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(sparkle->sortingOrder, 12);

    // Three levels below a canvas of order 4: found after two end-of-frame waits.
    auto* page = engine::GameObject::Create("Page");
    // No override lies on this path, so the order comes from the canvas: 4 + 1 = 5. The chain is
    // Page, A, B, Gem.
    page->AddComponent<engine::Canvas>()->sortingOrder = 4;
    auto* a = engine::GameObject::Create("A", page);
    auto* b = engine::GameObject::Create("B", a);
    auto* deep = engine::GameObject::Create("Gem", b);
    deep->SetActive(false);
    auto* other = engine::GameObject::Create("Sparkle2")->AddComponent<engine::SpriteRenderer>();
    deep->AddComponent<DazidGem>()->sparklePSR = engine::Ref<engine::Renderer2D>(other);
    deep->SetActive(true);
    RunFrames(1); // Start, then the first end-of-frame wait
    EXPECT_EQ(other->sortingOrder, 0);
    RunFrames(1); // the second
    EXPECT_EQ(other->sortingOrder, 5);
}

} // namespace

namespace {

TEST(GemTemplates, TheGemAndItsPopUpLoad) {
    // EXPECT rather than ASSERT, so a failure of the first template still lets the second be
    // tried, and the message names the one that failed.
    for (const char* name : {"DazidGem", "GemCollectedWindow"}) {
        EXPECT_TRUE(engine::ResourceStore::Shared().LoadTemplate(name)) << name;
    }
}

} // namespace
