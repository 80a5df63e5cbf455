/*
 * Checks the window factory from two sides: called directly, and through text commands typed into
 * the developer console. Windows that are not built yet leave a line in the NotBuilt record, which
 * the tests compare with the expected call and its final arguments. The confirmation window does
 * exist, so its command is checked by the object and the text it puts on screen. The record is
 * shared, so it is cleared before each table row.
 */
#include "core/WindowManager.h"
#include "core/console/DeveloperConsole.h"
#include "core/windows/ConfirmationWindow.h"
#include "core/windows/WindowConsoleCommands.h"
#include "tests/core/windows/WindowFixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace marivel;

namespace {

class WindowFactoryTest : public window_testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        windows::ConsoleCommandAdder::Initialize();
        StartIn(Languages::_en);
    }
    // Constructed with the fixture, before the set-up registers the window commands; the tests
    // send their lines through it afterwards.
    DeveloperConsole console;
};

// The common Component pointer lets factories with different window types share one table.
struct ForwardCase {
    const char* label;
    std::function<engine::Component*()> call;
    std::string recorded;
};

// The short forms build their texts from the activity name: story_mixup gives
// app/story_mixup_title and app/story_mixup_intro, plus the shared play and home labels. The form
// with details passes its four texts through unchanged but is recorded under the same name as the
// short one.
TEST_F(WindowFactoryTest, WindowsOfLaterLayersRecordTheirCallAndOpenNothing) {
    const ForwardCase cases[] = {
        {"start", [] { return WindowManager::CreateActivityStartWindow("story_mixup"); },
         "WindowManager.CreateActivityStartWindow(story_mixup, app/story_mixup_title, app/story_mixup_intro, "
         "app/play, app/go_home)"},
        {"end", [] { return WindowManager::CreateActivityEndWindow("memory_match"); },
         "WindowManager.CreateActivityEndWindow(memory_match, app/memory_match_title, "
         "app/memory_match_intro, "
         "app/play, app/go_home)"},
        {"start by details",
         [] { return WindowManager::CreateActivityStartWindowByDetails("color_story", "t", "d", "a", "h"); },
         "WindowManager.CreateActivityStartWindow(color_story, t, d, a, h)"},
        {"award",
         [] { return WindowManager::CreateAwardCompleteWindow(LocalizationSource::Stories, "stories/x"); },
         "WindowManager.CreateAwardCompleteWindow(Stories, stories/x)"},
        {"gem",
         [] {
             // The null and the empty entry are dropped from the recorded call, which keeps the
             // first two keys.
             return WindowManager::CreateGemCollectedWindow({"app/gem_amber_name", "app/v", nullptr, ""});
         },
         "WindowManager.CreateGemCollectedWindow(app/gem_amber_name, app/v)"},
        {"question",
         [] {
             WindowManager::CreateQuestionWindow(3, "q_story3");
             // This factory's result is not used; the null satisfies the table's return type and
             // the check for no window.
             return nullptr;
         },
         "WindowManager.CreateQuestionWindow(3, q_story3)"},
        {"downloads",
         [] {
             WindowManager::CreateStoryDownloadsWindow();
             return nullptr;
         },
         "WindowManager.CreateStoryDownloadsWindow"},
        {"settings",
         [] {
             WindowManager::CreateSettingsWindow();
             return nullptr;
         },
         "WindowManager.CreateSettingsWindow"},
    };
    for (const auto& c : cases) {
        // Without this the record would still hold the previous row's call and the comparison with
        // a one-entry list would fail.
        NotBuilt::Clear();
        EXPECT_EQ(c.call(), nullptr) << c.label;
        EXPECT_EQ(NotBuilt::Calls(), std::vector<std::string>{c.recorded}) << c.label;
    }
}

TEST_F(WindowFactoryTest, ConsoleCommandsOpenWindowsAndReportBadArguments) {
    // Arguments are split at spaces and converted by position. With the 4 alone, reading the
    // second argument throws, and the console answers with the exception's type and message. A
    // source can be given by its exact name or by number: App and 2 are accepted, the latter as
    // Stories, but app in lower case is treated as a number and refused.
    struct Case {
        const char* line;
        const char* response;
        // Null means that the command must fail before it reaches the factory, leaving the record
        // empty.
        const char* recorded;
    } cases[] = {
        {"CreateQuestionWindow 4 q_story4", "CreateQuestionWindow response: Ran successfully.",
         "WindowManager.CreateQuestionWindow(4, q_story4)"},
        {"CreateQuestionWindow 4",
         "CreateQuestionWindow response: std::out_of_range: vector::_M_range_check: __n (which is 1) >= "
         "this->size() (which is 1)",
         nullptr},
        {"CreateQuestionWindow four q",
         "CreateQuestionWindow response: std::invalid_argument: \"four\" is not a whole number", nullptr},
        {"CreateActivityStartWindow color_story", "CreateActivityStartWindow response: Ran successfully.",
         "WindowManager.CreateActivityStartWindow(color_story, app/color_story_title, app/color_story_intro, "
         "app/play, app/go_home)"},
        {"CreateAwardCompleteWindow App app/award_scholar",
         "CreateAwardCompleteWindow response: Ran successfully.",
         "WindowManager.CreateAwardCompleteWindow(App, app/award_scholar)"},
        {"CreateAwardCompleteWindow 2 stories/x", "CreateAwardCompleteWindow response: Ran successfully.",
         "WindowManager.CreateAwardCompleteWindow(Stories, stories/x)"},
        {"CreateAwardCompleteWindow app x",
         "CreateAwardCompleteWindow response: std::invalid_argument: \"app\" is not a whole number", nullptr},
    };
    for (const auto& c : cases) {
        NotBuilt::Clear();
        EXPECT_EQ(console.ProcessCommandRequest(c.line), c.response) << c.line;
        if (c.recorded) {
            EXPECT_EQ(NotBuilt::Calls(), std::vector<std::string>{c.recorded}) << c.line;
        } else {
            EXPECT_TRUE(NotBuilt::Calls().empty()) << c.line;
        }
    }
    EXPECT_EQ(
        console.ProcessCommandRequest("CreateConfirmationWindow app/mrv app/delete_story app/yes app/no"),
        "CreateConfirmationWindow response: Ran successfully.");
    RunSeconds(0.6);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<ConfirmationWindow>().size(), 1u);
    // The command's second argument is the question. The expected text comes from the same table
    // lookup, so rewording the translation does not break the test.
    EXPECT_EQ(TextAt("ConfirmationWindow/Panel/Question"),
              *LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/delete_story"));
}

} // namespace
