// The sticker drawer, its items' tap and hold, and the sticker pop-up menu, driven by fingers.
#include "activities/stickers/StickerGraphic.h"
#include "activities/stickers/StickerMenuItem.h"
#include "activities/stickers/StickerPopupMenu.h"
#include "activities/stickers/StickerSelectionMenu.h"
#include "engine/ui/Button.h"
#include "tests/activities/StickerSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace marivel::stickers;
using activities_test::StickerSceneFixture;

// Builds the drawer from the fixture sheet and counts its two item events, so a test can say
// exactly how many taps and holds a gesture made.
class StickerMenusTest : public StickerSceneFixture {
protected:
    void SetUp() override {
        StickerSceneFixture::SetUp();
        model_ = std::make_unique<StickerDataManager>(sheet_.stickers);
        menu_ = StickerSelectionMenu::Create(model_->GetStickerDesignDataset(), &canvas_->transform());
        ASSERT_NE(menu_, nullptr);
        menu_->EventClickStickerData.Subscribe([this](const StickerDataManager::DesignPtr&) { ++clicks_; });
        menu_->EventHoldStickerData.Subscribe([this](const StickerDataManager::DesignPtr&) { ++holds_; });
        menu_->ShowMenu();
        // The opening slide lasts 0.25 s, so half a second leaves the drawer at rest before a test
        // reads an item's position.
        Seconds(0.5);
    }
    void TearDown() override {
        model_.reset();
        StickerSceneFixture::TearDown();
    }
    // Lays the canvases out first, because the rectangles are only current after a layout pass. An
    // index beyond the items throws from at().
    engine::Vec2 ItemCentre(int i) {
        engine::Canvas::ForceUpdateCanvases();
        return menu_->stickerMenuItems.at(static_cast<std::size_t>(i))
            ->GetComponent<engine::RectTransform>()
            ->ScreenCenter();
    }
    float BackgroundPivot() const { return menu_->contentBackground->pivot().y; }

    std::unique_ptr<StickerDataManager> model_;
    StickerSelectionMenu* menu_ = nullptr;
    int clicks_ = 0, holds_ = 0;
};

// One press on item 0 and the number of each event it must raise.
struct PressCase {
    const char* name;
    double seconds; // how long the finger stays down
    float moveBy;   // pixels it moves right during the first half second
    bool available;
    int clicks, holds;
};

class StickerMenuItemPressTest : public StickerMenusTest, public testing::WithParamInterface<PressCase> {};

TEST_P(StickerMenuItemPressTest, APressIsATapAHoldOrNeither) {
    const auto& c = GetParam();
    // Availability is set through the design, while the finger goes to an item by index; design 0
    // and item 0 belong together.
    menu_->RefreshMenuItemState(model_->GetStickerDesignDataset().at(0), c.available);
    engine::Vec2 at = ItemCentre(0);
    engine::PointerInput::PushDown(0, at);
    Frames(1);
    if (c.moveBy > 0) {
        // Ten equal steps, one per frame: a moveBy of 45 goes 4.5 pixels at a time. c.seconds
        // starts to count after the last step.
        for (int i = 1; i <= 10; ++i) {
            engine::PointerInput::PushMove(0, at + engine::Vec2{c.moveBy * i / 10, 0});
            Frames(1);
        }
    }
    Seconds(c.seconds);
    // The finger lifts where it last moved to, so the release adds no movement of its own.
    engine::PointerInput::PushUp(0, at + engine::Vec2{c.moveBy, 0});
    Frames(2);
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_EQ(holds_, c.holds);
}

// The first two rows put the hold between a 0.5 s and a 1.1 s press. The 3 s row shows that a hold
// is raised once per press and that the release after it is no tap. Moving 45 pixels cancels both,
// however long the finger stays.
INSTANTIATE_TEST_SUITE_P(Presses, StickerMenuItemPressTest,
                         testing::Values(PressCase{"released_after_half_a_second", 0.5, 0, true, 1, 0},
                                         PressCase{"held_just_over_a_second", 1.1, 0, true, 0, 1},
                                         PressCase{"held_long", 3.0, 0, true, 0, 1},
                                         PressCase{"moved_away", 0.5, 45, true, 0, 0},
                                         PressCase{"moved_away_and_held", 1.5, 45, true, 0, 0},
                                         PressCase{"unavailable_tap", 0.5, 0, false, 0, 0},
                                         PressCase{"unavailable_hold", 1.5, 0, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickerMenusTest, ItemsAreNamedForScriptsAndTakeTheirStickersAspect) {
    ASSERT_EQ(menu_->stickerMenuItems.size(), sheet_.stickers.size());
    EXPECT_NE(
        engine::GameObject::Find(std::string("Canvas/Drawer") + "/Background/Scroll/Viewport/Items/Item 3"),
        nullptr);
    auto* rect = menu_->stickerMenuItems[0]->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, rect->sizeDelta().y) << "the fixture's pictures are square";
}

TEST_F(StickerMenusTest, ADesignWithoutAnItemIsAnError) {
    // A new design that the drawer made no item for. The throw keeps a mix-up of sheets from
    // passing silently.
    auto other = std::make_shared<StickerDesignData>();
    EXPECT_THROW(menu_->RefreshMenuItemState(other, true), std::out_of_range);
}

TEST_F(StickerMenusTest, ASlideStartsFromWhereTheRunningOneStopped) {
    ASSERT_FLOAT_EQ(BackgroundPivot(), StickerSelectionMenu::BackgroundPivotShown);
    menu_->OnToggleClicked();
    EXPECT_FALSE(menu_->isShowing());
    EXPECT_EQ(sounds_.Count("DrawerClose"), 1);
    // Long enough to be well into the closing slide and short enough not to reach its end; the two
    // bounds below check both.
    Seconds(0.3);
    float stopped = BackgroundPivot();
    EXPECT_GT(stopped, 0.05f);
    EXPECT_LT(stopped, 0.75f);
    menu_->OnToggleClicked();
    EXPECT_TRUE(menu_->isShowing());
    // The pivot grows while closing and falls while opening. After one frame it may be at or below
    // the stopped value, but an opening slide that began from the fully closed pivot would be
    // above it.
    Frames(1);
    EXPECT_LE(BackgroundPivot(), stopped) << "the opening slide starts where the closing one stopped";
    Seconds(0.25);
    EXPECT_FLOAT_EQ(BackgroundPivot(), StickerSelectionMenu::BackgroundPivotShown) << "over 0.25 s";
}

TEST_F(StickerMenusTest, AfterAHoldScrollingStaysOffUntilTheNextFingerLeaves) {
    engine::Vec2 at = ItemCentre(0);
    engine::PointerInput::PushDown(0, at);
    Frames(1);
    // Past the hold time, so the item raises its hold while the finger is still down.
    Seconds(1.2);
    ASSERT_EQ(holds_, 1);
    EXPECT_FALSE(menu_->isScrolling());
    // Time alone must not bring scrolling back; only the lifted finger below does.
    Seconds(0.5);
    EXPECT_FALSE(menu_->isScrolling());
    engine::PointerInput::PushUp(0, at);
    Frames(1);
    EXPECT_TRUE(menu_->isScrolling());
}

// Puts all three events in one list, because the tests check their order as well as their number;
// separate counters could not show that the close comes last.
class StickerPopupMenuTest : public StickerSceneFixture {
protected:
    void SetUp() override {
        StickerSceneFixture::SetUp();
        model_ = std::make_unique<StickerDataManager>(sheet_.stickers);
        sticker_ = model_->CreateStickerData(model_->GetStickerDesignDataset().at(0));
        popup_ = StickerPopupMenu::Create(sticker_, nullptr, &canvas_->transform());
        ASSERT_NE(popup_, nullptr);
        popup_->EventMirrorButtonPressed.Subscribe(
            [this](const StickerDataPtr&) { seen_.push_back("mirror"); });
        popup_->EventDeleteButtonPressed.Subscribe(
            [this](const StickerDataPtr&) { seen_.push_back("delete"); });
        popup_->EventBeforeClose.Subscribe([this](StickerPopupMenu&) { seen_.push_back("close"); });
        Frames(1);
    }
    void TearDown() override {
        model_.reset();
        StickerSceneFixture::TearDown();
    }
    // Finds the button under the popup's real object name, so the path holds whatever the template
    // is called. The child must exist, since the result is used at once.
    engine::Vec2 Centre(const char* child) {
        engine::Canvas::ForceUpdateCanvases();
        auto* button = engine::GameObject::Find("Canvas/" + popup_->gameObject()->name() + "/" + child);
        return button->GetComponent<engine::RectTransform>()->ScreenCenter();
    }

    std::unique_ptr<StickerDataManager> model_;
    StickerDataPtr sticker_;
    StickerPopupMenu* popup_ = nullptr;
    std::vector<std::string> seen_;
};

TEST_F(StickerPopupMenuTest, DeleteRaisesItsEventOnceThenTheCloseAndTheMenuGoes) {
    // The reference turns false when the menu is destroyed, which the raw popup_ pointer cannot
    // show.
    engine::Ref<StickerPopupMenu> menu(popup_);
    Tap(Centre("Delete"));
    // Comparing the whole list fails on a repeated event as well as on a wrong order.
    EXPECT_EQ(seen_, (std::vector<std::string>{"delete", "close"}));
    Frames(1);
    EXPECT_FALSE(menu);
}

TEST_F(StickerPopupMenuTest, MirrorRaisesItsEventThenTheClose) {
    Tap(Centre("Mirror"));
    EXPECT_EQ(seen_, (std::vector<std::string>{"mirror", "close"}));
}

// Both points are in the top left corner, away from the menu. The second tap comes after the close
// and must add nothing to the list.
TEST_F(StickerPopupMenuTest, ATapAnywhereElseClosesItOnce) {
    Tap({20, 20});
    Tap({40, 20});
    EXPECT_EQ(seen_, (std::vector<std::string>{"close"}));
}

} // namespace
