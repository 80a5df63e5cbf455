/*
 * Drives the console window with simulated keys, from key event through the frame loop to the
 * canvas, input field and response text. Back-quote opens and closes the window; while it is open,
 * Return, keypad Enter or the button submit the field, and Up and Down write history entries into
 * it. Actions happen when a key is released, so a tap takes two frames. The fixture counts command
 * runs and change notifications to tell silent field writes from announced ones. Keyboard state,
 * the selected object and the command registry are static and are cleared on both sides of a test.
 */
#include "core/console/DeveloperConsole.h"
#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::Key;
using engine::Keyboard;

namespace {

// A console window as a scene would hold it, driven by released keys on the
// real frame loop.
class DeveloperConsoleWindowTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::UiSystem::Install();
        engine::EventSystem::current().Reset();
        Keyboard::Clear();
        DeveloperConsole::ClearCommandsForTests();
        // The handler captures the fixture, while the registry is static. TearDown therefore has
        // to clear the commands before this object goes away.
        DeveloperConsole::AddConsoleCommand("Echo", [this](const std::vector<std::string>& args) {
            ++echoes;
            return ConsoleResult(args.empty() ? std::string("none") : args.front());
        });

        auto* root = engine::GameObject::Create("Console");
        canvas = root->AddComponent<engine::Canvas>();
        auto* fieldObject = engine::GameObject::Create("Input", root);
        field = fieldObject->AddComponent<engine::InputField>();
        // Counts announced changes only; a write that skips the notification leaves the number as
        // it was.
        field->onValueChanged.AddListener([this](const std::string&) { ++changes; });
        button = engine::GameObject::Create("Confirm", root)->AddComponent<engine::Button>();
        response = engine::GameObject::Create("Response", root)->AddComponent<engine::Text>();
        auto* owner = engine::GameObject::Create("Owner");
        console = owner->AddComponent<DeveloperConsole>();
        console->SetDisplayCanvas(canvas);
        console->SetInputField(field);
        console->SetConfirmButton(button);
        console->SetResponseText(response);
        // The parts are wired first, then one frame lets the console take them up. From here the
        // tests expect it closed, with its canvas disabled.
        RunFrames(1);
    }
    void TearDown() override {
        Keyboard::Clear();
        engine::EventSystem::current().Reset();
        DeveloperConsole::ClearCommandsForTests();
        EngineFixture::TearDown();
    }

    // Press in one frame, release in the next: actions run on the release.
    void Tap(Key key) {
        Keyboard::PushKey(key, true);
        RunFrames(1);
        Keyboard::PushKey(key, false);
        RunFrames(1);
    }
    // Needs an open console, as Return does nothing while it is closed.
    void Submit(const std::string& line) {
        field->setText(line);
        Tap(Key::Return);
    }

    engine::Canvas* canvas = nullptr;
    engine::InputField* field = nullptr;
    engine::Button* button = nullptr;
    engine::Text* response = nullptr;
    DeveloperConsole* console = nullptr;
    int echoes = 0;
    int changes = 0;
};

TEST_F(DeveloperConsoleWindowTest, BackQuoteReleaseTogglesAndCloseClearsTheLineQuietly) {
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(console->IsActive());

    // Press and release are pushed by hand here, not through Tap, so that the state between the
    // two can be checked.
    Keyboard::PushKey(Key::BackQuote, true);
    RunFrames(1);
    EXPECT_FALSE(console->IsActive()) << "opens on the release, not the press";
    Keyboard::PushKey(Key::BackQuote, false);
    RunFrames(1);
    EXPECT_TRUE(console->IsActive());
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(field->isFocused());

    // Typing in the field, then back-quote closes the console.
    Keyboard::PushText("Echo typed");
    RunFrames(1);
    EXPECT_EQ(field->text(), "Echo typed");
    // Taken after the typing, whose own notifications would otherwise be counted against the
    // closing.
    int changesBefore = changes;
    Tap(Key::BackQuote);
    EXPECT_FALSE(console->IsActive());
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(engine::EventSystem::current().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, changesBefore) << "closing empties the field without a change notification";
}

TEST_F(DeveloperConsoleWindowTest, SubmitKeysRunOnlyWhileOpen) {
    // The field is filled although the window is hidden, so that only the closed state can keep
    // the command from running.
    field->setText("Echo closed");
    Tap(Key::Return);
    EXPECT_EQ(echoes, 0);
    EXPECT_TRUE(console->RecentCommands().empty());

    Tap(Key::BackQuote);
    for (Key key : {Key::Return, Key::KeypadEnter}) {
        // The outer blanks have to go before splitting, or the leading ones would give an empty
        // command name. The result is the command "Echo" with the one argument "hi". It runs once
        // for each key, yet the history holds it once.
        field->setText("  Echo hi  ");
        Tap(key);
    }
    EXPECT_EQ(echoes, 2);
    EXPECT_EQ(response->text, "Echo response: hi");
    EXPECT_EQ(console->RecentCommands(), std::vector<std::string>{"Echo hi"})
        << "trimmed, repeats stored once";
    EXPECT_EQ(field->text(), "  Echo hi  ") << "the field keeps the submitted line";

    field->setText("Foo");
    // The button submits whatever the field holds, just as the keys do; "Foo" has no handler.
    button->onClick.Invoke();
    EXPECT_EQ(response->text, "Foo not found.");
}

TEST_F(DeveloperConsoleWindowTest, UpAndDownBrowseTheHistoryIntoTheField) {
    Tap(Key::BackQuote);
    Submit("Echo A");
    Submit("Echo B");
    int changesBefore = changes;
    // The history is "Echo A", "Echo B" with the cursor on the newest. Up moves to "Echo A" and
    // stays there at the second tap; Down returns to "Echo B" and stays there too.
    struct Step {
        Key key;
        const char* shown;
    } steps[] = {{Key::Up, "Echo A"}, {Key::Up, "Echo A"}, {Key::Down, "Echo B"}, {Key::Down, "Echo B"}};
    for (const auto& step : steps) {
        Tap(step.key);
        EXPECT_EQ(field->text(), step.shown);
    }
    EXPECT_EQ(changes, changesBefore) << "browsing writes the field without notification";

    // Closed, the arrows do nothing.
    Tap(Key::BackQuote);
    // Closing has emptied the field, so any history entry written by this tap would be visible.
    Tap(Key::Up);
    EXPECT_EQ(field->text(), "");
}

TEST_F(DeveloperConsoleWindowTest, BrowsingAnEmptyHistoryLeavesTheField) {
    Tap(Key::BackQuote);
    // The text lands in the field because opening the console gave it the focus.
    Keyboard::PushText("draft");
    RunFrames(1);
    // With nothing submitted there is no previous entry, and the half-typed line must not be
    // overwritten with an empty one.
    Tap(Key::Up);
    EXPECT_EQ(field->text(), "draft");
}

} // namespace
