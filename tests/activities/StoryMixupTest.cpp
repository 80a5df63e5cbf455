#include "activities/ActivityLoader.h"
#include "activities/TopMenu.h"
#include "activities/mixup/StoryMixUpWinCard.h"
#include "activities/mixup/StoryMixupLoader.h"
#include "core/effects/ConfettiController.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/activities/MixupSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StubActivityController.h"

#include <gtest/gtest.h>
#include <map>

using namespace marivel;
using namespace mixup_testing;
using testing_support::StubActivityController;

namespace {

// A loader of the other activities' keys whose scene holds the stub controller.
template <const char* Key, const char* Scene> struct StubLoader : ActivityLoader {
    std::string GetName() const override { return Key; }
    engine::Routine<> Load(int storyId) override {
        return LoadActivity<StubActivityController>(storyId, Scene);
    }
};
constexpr char kMemoryMatch[] = "memory_match";
constexpr char kMemoryScene[] = "StoryMemoryMatch";
constexpr char kColoring[] = "coloring_page";
constexpr char kColoringScene[] = "ColorTheStory";
constexpr char kStickers[] = "sticker_sheet";
constexpr char kStickerScene[] = "StickerStoryTime";

class ActivityLaunchTest : public MixupSceneFixture {
protected:
    void SetUp() override {
        MixupSceneFixture::SetUp();
        StubActivityController::initialized.clear();
        StubActivityController::failInitialize = false;
        for (const char* scene : {kMemoryScene, kColoringScene, kStickerScene}) {
            engine::SceneManager::Register(scene, [](engine::Scene&) {
                engine::GameObject::Create("Controller")->AddComponent<StubActivityController>();
            });
        }
    }
    // Only the mix-up's loader is real in this program; the others' keys get the stub's.
    static void UseStubLoadersForTheOtherKeys() {
        ActivityManager::ClearForTests();
        ActivityManager::RegisterActivityLoader<StoryMixupLoader>();
        ActivityManager::RegisterActivityLoader<StubLoader<kMemoryMatch, kMemoryScene>>();
        ActivityManager::RegisterActivityLoader<StubLoader<kColoring, kColoringScene>>();
        ActivityManager::RegisterActivityLoader<StubLoader<kStickers, kStickerScene>>();
    }
    void GoHomeFromTheStub() {
        engine::GameObject::FindObjectOfType<StubActivityController>()->Exit();
        Seconds(1.5);
    }
};

// Stories 1 to 4 carry the four activity types in the sample content.
TEST_F(ActivityLaunchTest, EachKeyOpensItsSceneAndTheMapComesBackAtTheStorysPopUp) {
    UseSampleContent();
    UseStubLoadersForTheOtherKeys();
    const std::map<int, std::string> scenes{
        {2, kMemoryScene}, {3, kColoringScene}, {4, kStickerScene}, {1, "StoryMixup"}};
    for (const auto& [story, scene] : scenes) {
        Launch(story);
        EXPECT_EQ(ActiveScene(), scene) << "story " << story;
        progressUpdates = 0;
        NotBuilt::Clear();
        if (scene == "StoryMixup") {
            ASSERT_NE(Window(), nullptr);
            Window()->_goHomeButton->Press();
            Seconds(1.5);
        } else {
            EXPECT_EQ(StubActivityController::initialized.back(), story);
            GoHomeFromTheStub();
        }
        EXPECT_TRUE(BackOnTheMapAtThePopUp(story)) << "story " << story;
        EXPECT_EQ(progressUpdates, 1) << "story " << story;
    }
}

TEST_F(ActivityLaunchTest, UnknownActivityTypeLeavesTheMapAfterTheBlackFade) {
    content_test::CatalogBuilder builder;
    builder.Bundle("stories").Asset("story7_data", "story7_data.json", engine::AssetType::Text,
                                    R"({"title": "t", "activity_type": "jigsaw"})");
    UseCatalog(builder);
    testing_support::LogCapture log;
    Launch(7);
    EXPECT_TRUE(log.Contains("Could not find an activity by the type name \"jigsaw\"."));
    EXPECT_EQ(ActiveScene(), GameManager::MenuSceneName);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<ScreenTransition>(), nullptr);
}

// An Initialize that raises is logged; the overlay goes and the app is back at the pop-up.
TEST_F(ActivityLaunchTest, AnInitializeThatFailsReturnsToTheMapInsteadOfABlackScreen) {
    UseSampleContent();
    UseStubLoadersForTheOtherKeys();
    StubActivityController::failInitialize = true;
    testing_support::LogCapture log;
    Launch(2);
    Seconds(1.5);
    EXPECT_TRUE(log.Contains("StubActivityController could not start story 2: the stub's design could not be "
                             "read; back to the map"));
    EXPECT_TRUE(BackOnTheMapAtThePopUp(2));
}

// Every mix-up story of the sample content opens its start window with its photos laid out:
// a drawer of one slot per photo (the big drawer beyond 9) and the other win cards hidden.
TEST_F(ActivityLaunchTest, EveryMixupStoryOpensItsStartWindowBeforeTheFadeIn) {
    UseSampleContent();
    for (int story = 1; story <= 41; story += 4) {
        ASSERT_TRUE(Launch(story)) << "story " << story << ": the screen faded in before its start window";
        auto* controller = Controller();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->designData(), nullptr) << "story " << story;
        std::size_t photos = controller->designData()->photos.size();
        EXPECT_GE(photos, 3u);
        EXPECT_LE(photos, 10u);
        EXPECT_EQ(controller->cards().size(), photos);
        ASSERT_NE(controller->cardDrawer(), nullptr);
        EXPECT_EQ(controller->cardDrawer()->cardSlots().size(), photos);
        EXPECT_EQ(controller->cardDrawer()->gameObject()->name(),
                  photos > 9 ? "StoryMixupCardDrawerBig" : "StoryMixupCardDrawer");
        Seconds(1.2);
        const auto& winCards = controller->cardDrawer()->WinCards;
        for (std::size_t i = 0; i < winCards.size(); ++i) {
            EXPECT_EQ(winCards[i]->gameObject()->activeSelf(), i < photos)
                << "story " << story << " card " << i;
        }
        Window()->_goHomeButton->Press();
        Seconds(1.5);
        ASSERT_TRUE(BackOnTheMapAtThePopUp(story));
        EXPECT_FALSE(DeveloperConsole::HasCommand("Restart"));
    }
}

// A missing design file and a design without photos give the notice; OK returns to the map and
// leaves no console command, so the next start registers them again.
TEST_F(ActivityLaunchTest, MissingOrUnusableDesignShowsTheNoticeAndOkGoesHome) {
    content_test::CatalogBuilder builder;
    builder.Bundle("stories")
        .Asset("story1_data", "story1_data.json", engine::AssetType::Text,
               R"({"activity_type": "scene_arrange"})")
        .Asset("story5_data", "story5_data.json", engine::AssetType::Text,
               R"({"activity_type": "scene_arrange"})")
        .Asset("scene_arrange_story5", "scene_arrange_story5.json", engine::AssetType::Text,
               R"({"story": "story5", "background_music": "m", "photos": []})");
    UseCatalog(builder);
    for (int story : {1, 5, 1}) {
        testing_support::LogCapture log;
        ASSERT_TRUE(Launch(story)) << "the notice is up before the fade-in";
        auto* notice = Notice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->_titleLocalizer->TextField()->text, "Story Mixup Error");
        EXPECT_EQ(notice->_descriptionLocalizer->TextField()->text,
                  "Error when downloading story data, Please try again later.");
        EXPECT_TRUE(log.Contains("Failed to load StoryMixup design data scene_arrange_story" +
                                 std::to_string(story) + ".json"));
        EXPECT_TRUE(DeveloperConsole::HasCommand("Restart"));
        NotBuilt::Clear();
        notice->_okButton->Press();
        Seconds(1.5);
        EXPECT_TRUE(BackOnTheMapAtThePopUp(story));
        EXPECT_FALSE(DeveloperConsole::HasCommand("Restart"));
        EXPECT_FALSE(DeveloperConsole::HasCommand("Win"));
    }
}

// A photo whose load failed leaves an entry without a picture: it counts as missing.
TEST_F(ActivityLaunchTest, APhotoThatDidNotLoadGivesTheNoticeInsteadOfBlankCards) {
    content_test::CatalogBuilder builder;
    builder.Bundle("stories")
        .Asset("story9_data", "story9_data.json", engine::AssetType::Text,
               R"({"activity_type": "scene_arrange"})")
        .Asset("scene_arrange_story9", "scene_arrange_story9.json", engine::AssetType::Text,
               R"({"story": "story9", "background_music": "m",
                   "photos": [{"image": "no_such_photo", "index": 0}]})");
    UseCatalog(builder);
    testing_support::LogCapture log;
    ASSERT_TRUE(Launch(9));
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load StoryMixup image no_such_photo"));
    EXPECT_EQ(Controller()->cards().size(), 0u);
}

class StoryMixupPlayTest : public MixupSceneFixture {
protected:
    void SetUp() override {
        MixupSceneFixture::SetUp();
        UseSampleContent();
    }
    static void ExpectAtItsTablePlace(const Card& card) {
        engine::Vec3 at = card.transform().localPosition(), place = card.startingLocalPosition();
        EXPECT_NEAR(at.x, place.x, 0.01f);
        EXPECT_NEAR(at.y, place.y, 0.01f);
    }
};

// The tutorial locks the screen's receivers, the bar's and the gesture layer for 6.5 s.
TEST_F(StoryMixupPlayTest, TheTutorialSwitchesAllInputOffAndOnAgain) {
    ASSERT_TRUE(Launch(1));
    Window()->_playButton->Press();
    Seconds(1);
    auto* controller = Controller();
    EXPECT_FALSE(controller->isInputOn());
    EXPECT_FALSE(engine::TouchInput::recordFingers);
    EXPECT_FALSE(controller->topMenu()->graphicRaycaster->enabled());
    EXPECT_FALSE(controller->_graphicRaycasters.front()->enabled());
    Seconds(5.6);
    EXPECT_TRUE(controller->isInputOn());
    EXPECT_TRUE(engine::TouchInput::recordFingers);
    EXPECT_TRUE(controller->topMenu()->graphicRaycaster->enabled());
}

// Dropping on a filled slot puts the photo back on the table; the slot keeps its own.
TEST_F(StoryMixupPlayTest, DroppingOnAFilledSlotPutsThePhotoBackOnTheTable) {
    PlayPastTheTutorial(1);
    Drag(CardObject(0), SlotObject(0));
    auto& slots = Controller()->cardDrawer()->cardSlots();
    ASSERT_TRUE(slots[0]->IsHoldingCard());
    Drag(CardObject(1), SlotObject(0));
    EXPECT_EQ(slots[0]->heldCard(), Controller()->cards()[0].Get());
    Card* second = Controller()->cards()[1].Get();
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(second->gameObject()->parent(), Controller()->_cardRestingContainer.Get());
    ExpectAtItsTablePlace(*second);
}

// Two photos swapped in a full drawer fly back 0.2 s apart and the input returns when the second
// has landed (0.2 + 1.75 s); the photos in their right slots stay.
TEST_F(StoryMixupPlayTest, SwappedPhotosAreEjectedInSlotOrderAndTheRightOnesStay) {
    PlayPastTheTutorial(1);
    Drag(CardObject(0), SlotObject(1));
    Drag(CardObject(1), SlotObject(0));
    Drag(CardObject(2), SlotObject(2));
    auto* controller = Controller();
    auto& slots = controller->cardDrawer()->cardSlots();
    Card* first = controller->cards()[0].Get();
    Card* second = controller->cards()[1].Get();
    Drag(CardObject(3), SlotObject(3));
    EXPECT_FALSE(controller->isInputOn());
    int frames = 0;
    bool secondOutAfterFirst = false;
    while (!controller->isInputOn() && frames < 300) {
        Frames(1);
        ++frames;
        if (!slots[0]->IsHoldingCard() && slots[1]->IsHoldingCard()) {
            secondOutAfterFirst = true; // slot 0 (holding the second photo) goes first
        }
    }
    EXPECT_TRUE(secondOutAfterFirst);
    // One frame to start, 0.2 s between the two, 1.75 s for the last: 118 frames of 1/60 s.
    EXPECT_NEAR(frames, 1 + 12 + 105, 2);
    EXPECT_FALSE(slots[0]->IsHoldingCard());
    EXPECT_FALSE(slots[1]->IsHoldingCard());
    EXPECT_TRUE(slots[2]->IsHoldingCard());
    EXPECT_TRUE(slots[3]->IsHoldingCard());
    for (Card* card : {first, second}) {
        EXPECT_EQ(card->gameObject()->parent(), controller->_cardRestingContainer.Get());
        ExpectAtItsTablePlace(*card);
    }
}

// A long press on a filled slot pulls its photo out under the finger; on an empty slot nothing.
TEST_F(StoryMixupPlayTest, LongPressPullsAPhotoOutOfItsSlot) {
    PlayPastTheTutorial(1);
    Drag(CardObject(2), SlotObject(0));
    auto& slot = *Controller()->cardDrawer()->cardSlots()[0];
    engine::Vec2 at = Centre(SlotObject(0));
    engine::PointerInput::PushDown(0, at);
    Seconds(0.35);
    EXPECT_FALSE(slot.IsHoldingCard());
    EXPECT_EQ(Controller()->currentCard(), Controller()->cards()[2].Get());
    engine::PointerInput::PushUp(0, at);
    Frames(1);
    EXPECT_TRUE(slot.IsHoldingCard()) << "released over its slot, the photo goes back in";
    engine::Vec2 empty = Centre(SlotObject(1));
    engine::PointerInput::PushDown(0, empty);
    Seconds(0.35);
    engine::PointerInput::PushUp(0, empty);
    Frames(1);
    EXPECT_EQ(Controller()->currentCard(), nullptr);
}

// The two thresholds are strict: more than 20 scaled units of movement cancels, a finger must be
// older than 0.2 s.
struct PressCase {
    const char* label;
    double seconds;
    float moved;
    bool pulled;
};

class CardSlotPressTest : public StoryMixupPlayTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(CardSlotPressTest, LongPressThresholds) {
    const PressCase& c = GetParam();
    PlayPastTheTutorial(1);
    Drag(CardObject(0), SlotObject(0));
    auto& slot = *Controller()->cardDrawer()->cardSlots()[0];
    int longPresses = 0;
    slot.EventTouchLong.Subscribe([&](CardSlot&) { ++longPresses; });
    engine::Vec2 at = Centre(SlotObject(0));
    engine::PointerInput::PushDown(0, at);
    Frames(1);
    if (c.moved > 0) {
        // The scaled distance is in pixels of a 1080-pixel-high screen.
        float pixels = c.moved * kHeight / engine::TouchInput::kReferenceHeight;
        engine::PointerInput::PushMove(0, at + engine::Vec2{pixels, 0});
    }
    Seconds(c.seconds);
    engine::PointerInput::PushUp(0, at);
    Frames(1);
    EXPECT_EQ(longPresses, c.pulled ? 1 : 0) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, CardSlotPressTest,
                         ::testing::Values(PressCase{"a 0.3 s rest pulls", 0.3, 0, true},
                                           PressCase{"a 0.1 s tap does not", 0.1, 0, false},
                                           PressCase{"30 units of movement cancel", 0.3, 30, false},
                                           PressCase{"10 units of movement do not", 0.3, 10, true}));

// The console's Win plays the show; a second win in one visit shows the cards once more and
// opens one end window again; play again brings the table back, and leaving more than 5 s later
// (the confetti gone) still returns to the map.
TEST_F(StoryMixupPlayTest, TwoWinsAndPlayAgainThenGoHome) {
    PlayPastTheTutorial(5);
    auto* controller = Controller();
    for (int round = 0; round < 2; ++round) {
        int endWindows = 0;
        DeveloperConsole console;
        EXPECT_EQ(console.ProcessCommandRequest("Win"), "Win response: Ran successfully.");
        bool inputOffDuringShow = false;
        for (int i = 0; i < 300 && !Window(); ++i) {
            Frames(1);
            inputOffDuringShow = inputOffDuringShow || !controller->isInputOn();
        }
        ASSERT_NE(Window(), nullptr) << "round " << round;
        EXPECT_TRUE(inputOffDuringShow);
        EXPECT_TRUE(controller->confetti() != nullptr);
        for (auto* window : engine::GameObject::FindObjectsOfType<ActivityWindow>()) {
            endWindows += window->gameObject()->name() == ActivityWindow::EndTemplate ? 1 : 0;
        }
        EXPECT_EQ(endWindows, 1) << "round " << round;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GT(controller->cardDrawer()->WinCards[i]->transform().localScale().x, 0.9f) << "popped up";
        }
        Window()->_playButton->Press();
        Seconds(1);
        EXPECT_TRUE(controller->isInputOn());
        for (auto& slot : controller->cardDrawer()->cardSlots()) {
            EXPECT_FALSE(slot->IsHoldingCard());
        }
        for (auto& card : controller->cards()) {
            ExpectAtItsTablePlace(*card);
        }
    }
    Seconds(6);
    NotBuilt::Clear();
    controller->topMenu()->_exitButton->Press();
    Seconds(1.5);
    EXPECT_TRUE(BackOnTheMapAtThePopUp(5));
}

// Bounds of a slot: the top-left edges belong to it, the bottom-right ones do not; of two
// overlapping slots the lower index answers.
TEST_F(StoryMixupPlayTest, SlotBoundsIncludeTheTopLeftEdgesOnly) {
    ASSERT_TRUE(Launch(1));
    auto& slots = Controller()->cardDrawer()->cardSlots();
    auto corners = slots[1]->_rectTransform->GetWorldCorners();
    engine::Vec3 topLeft = corners[1], bottomRight = corners[3];
    float midX = (topLeft.x + bottomRight.x) / 2, midY = (topLeft.y + bottomRight.y) / 2;
    struct Point {
        engine::Vec3 p;
        bool inside;
    };
    for (auto [p, inside] : {Point{{topLeft.x, midY, 0}, true}, Point{{midX, topLeft.y, 0}, true},
                             Point{{bottomRight.x, midY, 0}, false}, Point{{midX, bottomRight.y, 0}, false},
                             Point{{midX, midY, 0}, true}}) {
        EXPECT_EQ(slots[1]->IsWorldPointWithinBounds(p), inside) << p.x << ", " << p.y;
    }
    EXPECT_EQ(Controller()->cardDrawer()->GetInstanceBelowWorldPosition({midX, midY, 0}), slots[1].Get());
    // Slot 2 moved over slot 1: the lower index is found first.
    slots[2]->transform().setPosition(slots[1]->transform().position());
    EXPECT_EQ(Controller()->cardDrawer()->GetInstanceBelowWorldPosition({midX, midY, 0}), slots[1].Get());
}

} // namespace
