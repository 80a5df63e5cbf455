/*
 * Presses the bar's buttons and checks which of them are enabled or shown, which events reach
 * subscribers, and what happens to the command history. Step and the sound player given to
 * ActivitySounds write to one shared list, so a single comparison covers both the calls made and
 * their order. The fixture empties that list and installs the player before each test, then takes
 * the player out again afterwards. Undo and redo state is driven by running a command through the
 * history and pressing the buttons. The full bar is built around a history, while the simple one
 * is built without any.
 */
#include "activities/TopMenu.h"
#include "activities/ActivitySounds.h"
#include "activities/commands/CommandManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/activities/ActivityTestScene.h"

#include <gtest/gtest.h>

using namespace marivel;
using marivel::commands::Command;
using marivel::commands::CommandManager;

namespace {

std::vector<std::string> trace;

struct Step : Command {
    void Do() override { trace.push_back("do"); }
    void Undo() override { trace.push_back("undo"); }
};

class TopMenuTest : public activity_testing::ActivitySceneFixture {
protected:
    void SetUp() override {
        ActivitySceneFixture::SetUp();
        // The list lives at namespace scope and outlasts a test, so entries left by an earlier
        // test in the same run would break the exact comparisons.
        trace.clear();
        ActivitySounds::SetPlayer([](const std::string& name) { trace.push_back("sound " + name); });
    }
    void TearDown() override {
        ActivitySounds::SetPlayer(nullptr);
        ActivitySceneFixture::TearDown();
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button->gameObject()->activeSelf();
    }
};

TEST_F(TopMenuTest, UndoAndRedoFollowTheHistorysEventNotTheTap) {
    auto history = std::make_shared<CommandManager>();
    auto* bar = TopMenu::Create(history, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->_undoButton->interactable());
    EXPECT_FALSE(bar->_redoButton->interactable());
    history->AddAndRunCommand(std::make_shared<Step>());
    EXPECT_TRUE(bar->_undoButton->interactable());
    EXPECT_FALSE(bar->_redoButton->interactable());
    bar->_undoButton->Press();
    EXPECT_FALSE(bar->_undoButton->interactable());
    EXPECT_TRUE(bar->_redoButton->interactable());
    bar->_redoButton->Press();
    EXPECT_TRUE(bar->_undoButton->interactable());
    EXPECT_FALSE(bar->_redoButton->interactable());
    // The first "do" comes from AddAndRunCommand and has no sound, because no button was pressed.
    // Each press then adds two entries, its sound first: "sound Undo", "undo", then "sound Redo",
    // "do".
    EXPECT_EQ(trace, (std::vector<std::string>{"do", "sound Undo", "undo", "sound Redo", "do"}))
        << "each sound plays before its change";
}

TEST_F(TopMenuTest, ExitAndDownloadRaiseTheirEvents) {
    auto* bar = TopMenu::Create(std::make_shared<CommandManager>(), nullptr);
    int exits = 0, downloads = 0;
    bar->EventClickExitButton.Subscribe([&] { ++exits; });
    bar->EventClickDownloadButton.Subscribe([&] {
        ++downloads;
        trace.push_back("download");
    });
    bar->_exitButton->Press();
    bar->_downloadButton->Press();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(downloads, 1);
    // The exit press leaves no entry here, since its handler only counts. The download press plays
    // its sound before its subscribers are called.
    EXPECT_EQ(trace, (std::vector<std::string>{"sound CameraRoll", "download"}));
}

TEST_F(TopMenuTest, DisposeLetsGoOfTheHistoryAndEmptiesIt) {
    auto history = std::make_shared<CommandManager>();
    auto* bar = TopMenu::Create(history, nullptr);
    history->AddAndRunCommand(std::make_shared<Step>());
    bar->Dispose();
    EXPECT_EQ(history->Count(), 0);
    // The test still holds the history after Dispose, so a subscription left behind would tie a
    // living history to a disposed bar.
    EXPECT_FALSE(history->EventUpdateCommandList.HasSubscribers());
}

TEST_F(TopMenuTest, SimpleBarShowsExitAloneAndItsDisposeDoesNothing) {
    auto* bar = TopMenu::CreateSimple(nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Shown(bar->_exitButton));
    EXPECT_FALSE(Shown(bar->_undoButton));
    EXPECT_FALSE(Shown(bar->_redoButton));
    EXPECT_FALSE(Shown(bar->_downloadButton));
    bar->Dispose();
    EXPECT_EQ(bar->commandManager(), nullptr);
}

} // namespace
