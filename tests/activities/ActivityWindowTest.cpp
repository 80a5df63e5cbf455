/*
 * Opens activity windows through their factories and checks pictures, text keys and the way a
 * decision is reported. A button press sets the result, raises its event once and starts a close
 * tween, after which the window destroys itself; Close takes the same way out without an event.
 * Most tests share a helper that counts the two events in the fixture. The windows need the links
 * and templates that the base fixture installs.
 */
#include "activities/ActivityWindow.h"
#include "activities/ActivitiesRegistrar.h"
#include "core/GlobalCoroutine.h"
#include "core/WindowManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/registry/NotBuilt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/activities/ActivityTestScene.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

class ActivityWindowTest : public activity_testing::ActivitySceneFixture {
protected:
    // Opens the start window and counts its events. It uses EXPECT because GoogleTest's ASSERT
    // macros cannot be used in a function that returns a value, so callers must check the
    // reference themselves. The reference turns false once the window is destroyed.
    engine::Ref<ActivityWindow> Open() {
        engine::Ref<ActivityWindow> window(
            ActivityWindow::CreateActivityStartWindow("scene_arrange", "app/scene_arrange_title",
                                                      "app/scene_arrange_intro", "app/play", "app/go_home"));
        EXPECT_TRUE(window);
        if (window) {
            window->EventClickPlayButton.Subscribe([this] { ++plays; });
            window->EventClickGoHomeButton.Subscribe([this] { ++homes; });
        }
        return window;
    }
    // GoogleTest builds a new fixture object for each test, so both counts start at zero.
    int plays = 0, homes = 0;
};

TEST_F(ActivityWindowTest, ShowsTheActivitysPictureAndTexts) {
    auto window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->_titleLocalizer->entryPath, "app/scene_arrange_title");
    EXPECT_EQ(window->_descriptionLocalizer->entryPath, "app/scene_arrange_intro");
    EXPECT_EQ(window->_playLocalizer->entryPath, "app/play");
    EXPECT_EQ(window->_goHomeLocalizer->entryPath, "app/go_home");
    ASSERT_TRUE(window->_activityImage->sprite);
    EXPECT_EQ(window->_activityImage->sprite, window->_spritesByActivityName.Get("scene_arrange"));
    for (const char* key : {"scene_arrange", "memory_match", "sticker_sheet", "coloring_page"}) {
        EXPECT_TRUE(window->_spritesByActivityName.Get(key)) << key << " has its picture";
    }
}

TEST_F(ActivityWindowTest, FactoryPassesTheKeysOfTheActivity) {
    // Drops the links installed by SetUp. The factory then returns null and notes the call with
    // its arguments, which shows how the keys are built: "memory_match" gives
    // "app/memory_match_title" and "app/memory_match_intro".
    LinkRegistry::ResetAll();
    EXPECT_EQ(WindowManager::CreateActivityStartWindow("memory_match"), nullptr);
    EXPECT_TRUE(
        NotBuilt::Contains("WindowManager.CreateActivityStartWindow(memory_match, app/memory_match_title, "
                           "app/memory_match_intro, app/play, app/go_home)"));
    InstallActivityLinks();
    auto* window = dynamic_cast<ActivityWindow*>(WindowManager::CreateActivityStartWindow("memory_match"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_titleLocalizer->entryPath, "app/memory_match_title");
    EXPECT_EQ(window->_descriptionLocalizer->entryPath, "app/memory_match_intro");
    // This factory takes its text keys as given instead of deriving them, so the description can
    // be the "complete" text. The object's name proves that the end template was used.
    auto* end = dynamic_cast<ActivityWindow*>(WindowManager::CreateActivityEndWindowByDetails(
        "scene_arrange", "app/scene_arrange_title", "app/scene_arrange_complete", "app/play_again",
        "app/go_home"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->gameObject()->name(), ActivityWindow::EndTemplate);
    EXPECT_EQ(end->_descriptionLocalizer->entryPath, "app/scene_arrange_complete");
}

TEST_F(ActivityWindowTest, OneTapOnPlayRaisesItsEventOnceEvenWhenTappedAgainWhileClosing) {
    auto window = Open();
    RunSeconds(0.6);
    window->_playButton->Press();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(window->result);
    EXPECT_TRUE(window->_isFinished);
    // Three frames later the close tween is still running and the window exists, so the further
    // taps reach a live object.
    RunFrames(3);
    window->_playButton->Press();
    window->_goHomeButton->Press();
    // Calls the handler directly, past the button, to show that the handler itself ignores a
    // second decision.
    window->OnClickPlay();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(homes, 0);
    RunSeconds(0.6);
    EXPECT_FALSE(window) << "the window removes itself when its close tween ends";
}

TEST_F(ActivityWindowTest, GoHomeRaisesItsEventWithResultFalse) {
    auto window = Open();
    window->_goHomeButton->Press();
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(window->result);
}

TEST_F(ActivityWindowTest, CloseRaisesNeitherEventAndWaitForDecisionEndsAsClosingBegins) {
    auto window = Open();
    bool decided = false;
    // The lambda captures nothing on purpose. Its parameters are copied into the coroutine frame,
    // whereas captures would live in the temporary lambda object and be gone when the routine
    // resumes.
    GlobalCoroutine::StartNew([](engine::Ref<ActivityWindow> w, bool* d) -> engine::Routine<> {
        co_await w->WaitForDecision();
        *d = true;
    }(window, &decided));
    RunFrames(3);
    EXPECT_FALSE(decided);
    window->Close();
    RunFrames(1);
    EXPECT_TRUE(decided) << "it does not wait for the close tween";
    EXPECT_TRUE(window);
    // Neither count can be negative, so a sum of zero means that neither event was raised.
    EXPECT_EQ(plays + homes, 0);
    EXPECT_FALSE(window->result);
    EXPECT_FALSE(window->_playButton->interactable());
    EXPECT_FALSE(window->_goHomeButton->interactable());
}

// "jigsaw" has no entry in the picture dictionary, and the lookup error passes out through the
// factory to the caller.
TEST_F(ActivityWindowTest, KeyWithoutAPictureRaisesTheDictionaryError) {
    try {
        ActivityWindow::CreateActivityStartWindow("jigsaw", "a", "b", "c", "d");
        FAIL() << "no error";
    } catch (const KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "jigsaw not found in SerializableDictionary");
    }
}

} // namespace
