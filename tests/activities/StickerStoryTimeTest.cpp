// The sticker scene on the app's scene flow and sample content (story 4's sheet), headless on the
// virtual clock with fingers: the start, the tutorial, continuing and starting over, the autosave
// rules, the drawer-edge watch, exits and the console's tutorial.
#include "accounts/UserDataManager.h"
#include "activities/TopMenu.h"
#include "activities/commands/CommandManager.h"
#include "activities/stickers/ConsoleCommandAdder.h"
#include "activities/stickers/StickerGraphic.h"
#include "activities/stickers/StickerGraphicManager.h"
#include "activities/stickers/StickerMenuItem.h"
#include "activities/stickers/StickerSaveFile.h"
#include "activities/stickers/StickerSelectionMenu.h"
#include "activities/stickers/StickerStoryTimeController.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/ui/Button.h"
#include "tests/activities/MixupSceneFixture.h"
#include "tests/activities/StickerTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using marivel::stickers::StickerStoryTimeController;

// The story that the helpers launch and whose save file they read.
constexpr int kStory = 4;

// The helpers look the controller and windows up in the scene at each call instead of storing
// them, because a test may leave the scene and launch it again, which gives a new controller.
class StickerStoryTimeTest : public mixup_testing::MixupSceneFixture {
protected:
    void SetUp() override {
        MixupSceneFixture::SetUp();
        engine::SceneManager::Register("StickerStoryTime", [](engine::Scene&) {
            auto scene = engine::ResourceStore::Shared().LoadTemplate("stickers/StickerStoryTime");
            ASSERT_TRUE(scene && scene->Instantiate());
        });
        UseSampleContent();
    }

    // Null while no sticker scene is open; the helpers that go through it need a running scene.
    static StickerStoryTimeController* Sticker() {
        return engine::GameObject::FindObjectOfType<StickerStoryTimeController>();
    }
    static marivel::ConfirmationWindow* Prompt() {
        return engine::GameObject::FindObjectOfType<marivel::ConfirmationWindow>();
    }
    // A missing save reads as empty text; SaveExists tells the two apart.
    static std::string SaveText() {
        auto text = marivel::UserDataManager::LoadAsText(
            marivel::stickers::StickerSaveFile::SaveNameForStory(kStory));
        return text.value_or("");
    }
    static bool SaveExists() {
        return marivel::UserDataManager::Exists(marivel::stickers::StickerSaveFile::SaveNameForStory(kStory),
                                                "json");
    }
    // Launch, play; `answer` the prompt when there is one (true: continue).
    void Play(bool answer = true) {
        ASSERT_TRUE(Launch(kStory));
        ASSERT_NE(Window(), nullptr);
        Window()->_playButton->Press();
        // Gives the start window time to close and the prompt, if a save exists, time to appear.
        Seconds(0.5);
        if (auto* prompt = Prompt()) {
            (answer ? prompt->_yesButton : prompt->_noButton)->Press();
            Seconds(0.5);
        }
    }
    void PlayPastTutorial(bool answer = true) {
        Play(answer);
        // Longer than the rest of the tutorial. A continued scene has none and is simply playing
        // by then.
        Seconds(7);
        ASSERT_TRUE(Sticker()->isPlaying());
    }
    static engine::Vec2 ItemCentre(int i) {
        auto* item = Sticker()->selectionMenu()->stickerMenuItems.at(static_cast<std::size_t>(i)).Get();
        return Centre(item->gameObject());
    }
    void TapAt(engine::Vec2 p) {
        engine::PointerInput::PushDown(0, p);
        Frames(1);
        engine::PointerInput::PushUp(0, p);
        Frames(2);
    }
    // Two seconds cover the way back to the map, after which Sticker() finds nothing until the
    // next launch.
    void Exit() {
        Sticker()->topMenu()->_exitButton->Press();
        Seconds(2);
    }
    // Counts the tutorial's own sticker too while it is there.
    int PlacedCount() const { return static_cast<int>(Sticker()->dataManager()->Stickers().size()); }

    activities_test::SoundRecorder sounds_;
};

TEST_F(StickerStoryTimeTest, AFreshSceneShowsNoPromptAndTheTutorialLeavesTheSceneAsItWas) {
    Play();
    EXPECT_EQ(Prompt(), nullptr) << "no save, no prompt";
    auto* controller = Sticker();
    // With the half second in Play this is 2 s after the button, in the middle of the tutorial;
    // the 6 s further down take it past the end.
    Seconds(1.5);
    ASSERT_TRUE(controller->isTutorialRunning());
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(PlacedCount(), 1) << "the tutorial's own sticker";
    TapAt(ItemCentre(0));
    EXPECT_EQ(PlacedCount(), 1) << "input is off during the tutorial";
    EXPECT_FALSE(controller->selectionMenu()->stickerMenuItems[2]->IsAvailable())
        << "the tutorial's design (placed once at most) is in use";

    Seconds(6);
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_FALSE(controller->hasModified());
    EXPECT_EQ(PlacedCount(), 0);
    EXPECT_EQ(controller->commandManager()->Count(), 0) << "the history is unchanged";
    for (const auto& item : controller->selectionMenu()->stickerMenuItems) {
        EXPECT_TRUE(item->IsAvailable());
    }
    TapAt(ItemCentre(3));
    ASSERT_EQ(PlacedCount(), 1);
    // The tutorial's sticker is removed but its id is not given out again, so the first sticker of
    // the player gets 1.
    EXPECT_EQ(controller->dataManager()->Stickers()[0]->id, 1) << "the tutorial used id 0";
}

TEST_F(StickerStoryTimeTest,
       ContinuingRestoresTheStickersWithoutTheTutorialAndAnExitWithoutChangeRewritesIt) {
    PlayPastTutorial();
    TapAt(ItemCentre(3));
    TapAt(ItemCentre(4));
    Exit();
    EXPECT_TRUE(BackOnTheMapAtThePopUp(kStory));
    const std::string saved = SaveText();
    // The two stickers have ids 1 and 2, so finding 2 shows that the second one was saved as well.
    ASSERT_NE(saved.find("\"id\":2"), std::string::npos) << saved;

    Play(true);
    EXPECT_FALSE(Sticker()->isTutorialRunning());
    Seconds(0.5);
    EXPECT_TRUE(Sticker()->isPlaying()) << "a continued scene plays at once";
    EXPECT_EQ(PlacedCount(), 2);
    EXPECT_FALSE(Sticker()->hasModified()) << "so its exit reports no success";
    Exit();
    // Comparing the whole text shows that loading and saving again changes neither values nor
    // order.
    EXPECT_EQ(SaveText(), saved);
}

// Answering no must not delete the old save, so leaving the app before the next save loses
// nothing. The file is checked during the tutorial, after it and after the exit.
TEST_F(StickerStoryTimeTest, StartingOverRunsTheTutorialAndKeepsTheOldFileUntilTheExit) {
    PlayPastTutorial();
    TapAt(ItemCentre(3));
    Exit();
    const std::string saved = SaveText();

    Play(false);
    Seconds(1.5);
    EXPECT_TRUE(Sticker()->isTutorialRunning());
    EXPECT_EQ(SaveText(), saved);
    Seconds(6);
    EXPECT_EQ(PlacedCount(), 0);
    EXPECT_EQ(SaveText(), saved) << "untouched until the next save";
    Exit();
    // The highest id is 0 from this run's tutorial, not the 1 of the old save: starting over takes
    // nothing from the old file.
    EXPECT_EQ(SaveText(), R"({"_highestId":0,"_stickerDataset":[]})");
}

TEST_F(StickerStoryTimeTest, AutosaveComesOnlyWhilePlayingAndOnlyAfterAChange) {
    testing_support::LogCapture log;
    ASSERT_TRUE(Launch(kStory));
    // The focus is never set back in between; each call with false counts as a new focus loss.
    engine::Engine::SetFocused(false);
    EXPECT_FALSE(SaveExists()) << "not during the start window";
    Window()->_playButton->Press();
    Seconds(2);
    engine::Engine::SetFocused(false);
    EXPECT_FALSE(SaveExists()) << "not during the tutorial";
    Seconds(6);
    ASSERT_TRUE(Sticker()->isPlaying());
    engine::Engine::SetFocused(false);
    EXPECT_TRUE(SaveExists()) << "the first focus loss after play saves, even without a change";
    engine::Engine::SetFocused(false);
    // The file exists by now, so only the number of log lines can show whether another save took
    // place.
    EXPECT_EQ(log.Count("Autosaving to avoid lost progress."), 1) << "no second save without a change";
    TapAt(ItemCentre(3));
    engine::Engine::SetFocused(false);
    EXPECT_EQ(log.Count("Autosaving to avoid lost progress."), 2);
}

TEST_F(StickerStoryTimeTest, AStickerHeldOutOfTheDrawerIsLeftOutOfAnAutosaveUntilItIsDropped) {
    PlayPastTutorial();
    const engine::Vec2 item = ItemCentre(3);
    engine::PointerInput::PushDown(0, item);
    Frames(1);
    // Past the hold time, so the sticker exists and hangs on the finger before it has been
    // dropped.
    Seconds(1.2);
    ASSERT_EQ(PlacedCount(), 1) << "the hold made the sticker";
    engine::PointerInput::PushMove(0, {585, 150});
    Frames(2);
    // The sticker is already in the model here, but its place is not final, so the save has to
    // skip it.
    engine::Engine::SetFocused(false);
    EXPECT_EQ(SaveText().find("\"id\":1"), std::string::npos) << SaveText();
    EXPECT_TRUE(Sticker()->selectionMenu()->isShowing())
        << "a sticker coming out of the drawer does not close it";
    engine::PointerInput::PushUp(0, {585, 150});
    Frames(2);
    EXPECT_EQ(Sticker()->commandManager()->Count(), 1) << "one undoable creation at the drop point";
    // Creation, drag and drop count as one command: a single undo removes the sticker, and the
    // redo brings it back with the same id.
    Sticker()->commandManager()->Undo();
    EXPECT_EQ(PlacedCount(), 0);
    Sticker()->commandManager()->Redo();
    ASSERT_EQ(PlacedCount(), 1);
    EXPECT_EQ(Sticker()->dataManager()->Stickers()[0]->id, 1);
    // Screen y 150 is 120 pixels above the middle at 270, and one pixel is 2 layer units here, so
    // y is about 240. The tolerance of 2 is one pixel.
    EXPECT_NEAR(Sticker()->dataManager()->Stickers()[0]->yPosition, 2 * (270 - 150), 2);
}

TEST_F(StickerStoryTimeTest, DraggingAPlacedStickerOntoTheOpenDrawerClosesItOnce) {
    PlayPastTutorial();
    TapAt(ItemCentre(3));
    // Drops the sounds made so far, so the count below is about this drag alone.
    sounds_.played.clear();
    // The middle of the screen, where a tapped item puts its sticker.
    engine::Vec2 from{585, 270};
    engine::PointerInput::PushDown(0, from);
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        // 12 pixels down per frame for 20 frames is 240, from y 270 to 510, which lies on the
        // drawer. The finger spends several frames there, and still the drawer may close only
        // once.
        engine::PointerInput::PushMove(0, from + engine::Vec2{0, 12.0f * i});
        Frames(1);
    }
    engine::PointerInput::PushUp(0, from + engine::Vec2{0, 240});
    Frames(2);
    EXPECT_EQ(sounds_.Count("DrawerClose"), 1);
    EXPECT_FALSE(Sticker()->selectionMenu()->isShowing());
}

// The scene looks as it did at the start, yet it counts as modified: the flag follows what was
// done, not a comparison of the stickers.
TEST_F(StickerStoryTimeTest, AnExitAfterAnUndoCountsAsAChange) {
    PlayPastTutorial();
    TapAt(ItemCentre(3));
    Sticker()->commandManager()->Undo();
    EXPECT_TRUE(Sticker()->hasModified());
    EXPECT_EQ(PlacedCount(), 0);
}

// A story without a sheet: the log line and the notice; its OK still exits, with nothing built.
TEST_F(StickerStoryTimeTest, AMissingSheetShowsTheNoticeAndItsOkLeaves) {
    // Loads the scene directly instead of launching a story, so the exit event can be subscribed
    // to before Initialize runs with a story that has no sheet.
    engine::SceneManager::LoadScene("StickerStoryTime");
    Frames(1);
    ASSERT_NE(Sticker(), nullptr);
    int exits = 0;
    Sticker()->EventOnExit.Subscribe([&](StickerStoryTimeController&) { ++exits; });
    testing_support::LogCapture log;
    Sticker()->StartRoutine(Sticker()->Initialize(99));
    Seconds(1);
    EXPECT_TRUE(log.Contains("Failed to load Sticker Story Time design data sticker_sheet_story99.json"));
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Window(), nullptr);
    Notice()->_okButton->Press();
    Frames(2);
    EXPECT_EQ(exits, 1);
}

// No play was started, so there is no scene worth a file; a save here would bring up the prompt at
// the next start.
TEST_F(StickerStoryTimeTest, GoingHomeFromTheStartWindowWritesNothing) {
    ASSERT_TRUE(Launch(kStory));
    Window()->_goHomeButton->Press();
    Seconds(2);
    EXPECT_TRUE(BackOnTheMapAtThePopUp(kStory));
    EXPECT_FALSE(SaveExists());
}

TEST_F(StickerStoryTimeTest, TheConsolesTutorialFailsWithoutASceneAndRunsDuringPlayLeftOutOfSaves) {
    marivel::stickers::ConsoleCommandAdder::Initialize();
    marivel::DeveloperConsole console;
    std::string reply = console.ProcessCommandRequest("PlayStickerStoryTimeTutorial");
    EXPECT_TRUE(console.LastCommandFailed());
    EXPECT_NE(reply.find("No sticker scene is open."), std::string::npos) << reply;

    PlayPastTutorial();
    // Design 2 is the one the tutorial uses. Placing it first uses up its limit of one.
    auto design = Sticker()->dataManager()->GetStickerDesignDataset().at(2);
    TapAt(ItemCentre(2));
    ASSERT_FALSE(Sticker()->dataManager()->IsStickerTypeStillAvailable(design)) << "placed once at most";
    EXPECT_EQ(console.ProcessCommandRequest("PlayStickerStoryTimeTutorial"),
              "PlayStickerStoryTimeTutorial response: Ran successfully.");
    Seconds(2);
    ASSERT_EQ(PlacedCount(), 2) << "the tutorial places its sticker even at the limit";
    engine::Engine::SetFocused(false);
    // Id 0 went to the opening tutorial and 1 to the tapped sticker, so 2 is the sticker of the
    // console's tutorial.
    EXPECT_EQ(SaveText().find("\"id\":2"), std::string::npos) << "the tutorial's sticker is not saved";
    Seconds(6);
    EXPECT_EQ(PlacedCount(), 1);
    // The end of the tutorial must not simply free the item: the player's own sticker still takes
    // up the limit.
    EXPECT_FALSE(Sticker()->selectionMenu()->stickerMenuItems[2]->IsAvailable()) << "unavailable again";
}

} // namespace

namespace {

// The parameter is the story number.
class StickerStoryStartTest : public StickerStoryTimeTest, public testing::WithParamInterface<int> {};

TEST_P(StickerStoryStartTest, EachStickerStoryOpensItsStartWindow) {
    testing_support::LogCapture log;
    ASSERT_TRUE(Launch(GetParam()));
    EXPECT_NE(Window(), nullptr);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(log.Contains("Trying to initialize StickerStoryTime " + std::to_string(GetParam())));
    ASSERT_NE(Sticker(), nullptr);
    // Every sheet has to give between 7 and 11 items, both included.
    const auto& items = Sticker()->selectionMenu()->stickerMenuItems;
    EXPECT_GE(items.size(), 7u);
    EXPECT_LE(items.size(), 11u);
}

// The end of the range is left out: 4, 8 and so on up to 40, which is ten stories.
INSTANTIATE_TEST_SUITE_P(Stories, StickerStoryStartTest, testing::Range(4, 44, 4));

} // namespace
