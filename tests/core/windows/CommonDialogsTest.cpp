/*
 * Opens the shared dialogs (notice, confirmation and full-screen information) and checks their
 * texts, buttons, closing and layout in English and Arabic. A typical test creates a window, runs
 * engine time past its opening, presses a button and runs time again so that the close can finish.
 * Answers from a confirmation arrive through a coroutine that the fixture's host object runs. The
 * last tests cover button pictures taken from named icon sets and the table that holds those sets.
 */
#include "core/GlobalCoroutine.h"
#include "core/WindowManager.h"
#include "core/windows/ButtonExtensions.h"
#include "core/windows/ButtonIconSetManager.h"
#include "core/windows/ConfirmationWindow.h"
#include "core/windows/FullScreenInfoWindow.h"
#include "core/windows/NoticeWindow.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;

namespace {

class CommonDialogsTest : public window_testing::WindowFixture {
protected:
    // The base fixture is set up first, then the host object is created in it and the language is
    // chosen. Windows opened by a test therefore start in English unless it calls StartIn again.
    void SetUp() override {
        WindowFixture::SetUp();
        host_ = GameObject::Create("Host")->AddComponent<GlobalCoroutine>();
        StartIn(Languages::_en);
    }
    static std::vector<NoticeWindow*> Notices() { return GameObject::FindObjectsOfType<NoticeWindow>(); }

    // Runs the coroutines that wait for a decision. It is separate from the dialog, so the wait
    // can still finish when the dialog is destroyed.
    GlobalCoroutine* host_ = nullptr;
};

struct ErrorCase {
    std::string errorKey;
    std::string messageKey;
};

// Uses WithParamInterface because the fixture already brings in testing::Test. TestWithParam would
// add a second copy of that base.
class ErrorTableTest : public CommonDialogsTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTableTest, AnErrorKeyOpensItsMessageUnderTheAppsName) {
    NoticeWindow* notice = WindowManager::CreateErrorWindow(GetParam().errorKey);
    ASSERT_NE(notice, nullptr);
    // The keys are set as soon as the window is returned. The visible texts are compared after two
    // frames.
    EXPECT_EQ(notice->_descriptionLocalizer->entryPath, GetParam().messageKey);
    EXPECT_EQ(notice->_titleLocalizer->entryPath, "app/mrv");
    RunFrames(2);
    EXPECT_EQ(TextAt("NoticeWindow/Panel/Title"), "Marivel");
    EXPECT_EQ(TextAt("NoticeWindow/Panel/Message"),
              *LocalizationManager::GetValueDirectly(LocalizationSource::App, GetParam().messageKey));
}

// The lookup respects case and length: NA_11116 with four ones is the offline error, while
// NA_111116 with five falls back to the generic message.
INSTANTIATE_TEST_SUITE_P(
    Keys, ErrorTableTest,
    testing::Values(ErrorCase{"NA_111115", "app/api_password_incorrect"},
                    ErrorCase{"NA_111114", "app/api_account_not_found"},
                    ErrorCase{"users.email.not_available", "app/api_account_exists"},
                    ErrorCase{"users.password.less_than_minimum_value_6", "app/api_password_insufficient"},
                    ErrorCase{"NA_111113", "app/api_invalid_username_password"},
                    ErrorCase{"users.email.invalid email address", "app/api_invalid_email"},
                    ErrorCase{"NA_11116", "app/offline_error"},
                    // Keys the table does not hold, the lookup being exact.
                    ErrorCase{"Login Cancelled", "app/api_generic_error_message"},
                    ErrorCase{"na_111115", "app/api_generic_error_message"},
                    ErrorCase{"NA_111116", "app/api_generic_error_message"}));

TEST_F(CommonDialogsTest, TheErrorTableHoldsSevenRows) {
    // The seven keys above with a message of their own are the whole table, so a new row needs a
    // new case there and a new count here.
    EXPECT_EQ(WindowManager::errorCodesToLocalizationKey().size(), 7u);
}

TEST_F(CommonDialogsTest, SeveralNoticesCloseOneByOne) {
    // Repeated keys are not merged and an unknown key still gets a notice, so three keys open
    // three windows.
    WindowManager::CreateErrorWindows({"NA_11116", "NA_11116", "Login Cancelled"});
    RunSeconds(0.6);
    auto notices = Notices();
    ASSERT_EQ(notices.size(), 3u);
    notices.back()->_okButton->Press();
    // Two frames are too short for the close to finish, so the count is still 3. The 0.6 seconds
    // that follow let the window go.
    RunFrames(2);
    EXPECT_EQ(Notices().size(), 3u) << "the closing notice plays its close sequence first";
    RunSeconds(0.6);
    EXPECT_EQ(Notices().size(), 2u);
    Notices().front()->_okButton->Press();
    RunSeconds(0.6);
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(CommonDialogsTest, AnEmptyErrorListOpensNothing) {
    WindowManager::CreateErrorWindows({});
    EXPECT_TRUE(Notices().empty());
}

TEST_F(CommonDialogsTest, ANoticeCallbackRunsOnceAfterTheCloseHasBegun) {
    int calls = 0;
    bool okWasOff = false;
    NoticeWindow* notice = nullptr;
    // The callback captures the notice variable by reference, because the window does not exist
    // yet when the lambda is made. By the time OK is pressed the variable holds the window.
    notice = NoticeWindow::Create("The pictures could not be loaded.", "Sorry", [&] {
        ++calls;
        okWasOff = !notice->_okButton->interactable();
    });
    ASSERT_NE(notice, nullptr);
    RunSeconds(0.6);
    EXPECT_EQ(TextAt("NoticeWindow/Panel/Title"), "Sorry");
    EXPECT_EQ(TextAt("NoticeWindow/Panel/Message"), "The pictures could not be loaded.");
    notice->_okButton->Press();
    // The second press falls within the close and must not run the callback again. The callback
    // also sees the OK button already switched off.
    notice->_okButton->Press();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(okWasOff);
    // Changing the language while the notice is closing must leave its text alone, since the text
    // was given directly and not as a key.
    LocalizationManager::SetLanguage(Languages::_ar);
    RunFrames(10);
    EXPECT_EQ(TextAt("NoticeWindow/Panel/Message"), "The pictures could not be loaded.")
        << "plain texts do not follow a language change";
    RunSeconds(0.6);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonDialogsTest, YesEndsTheWaitBeforeTheWindowIsDestroyed) {
    ConfirmationWindow* window =
        WindowManager::CreateConfirmationWindow("app/mrv", "app/delete_story", "app/yes", "app/no");
    ASSERT_NE(window, nullptr);
    // Empty means no answer yet, which a plain bool could not tell apart from No.
    std::optional<bool> decision;
    bool windowAliveWhenDecided = false;
    engine::Ref<ConfirmationWindow> ref(window);
    // The lambda captures nothing and takes its data as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda object, which is gone before
    // the coroutine resumes. The two output references stay valid because the locals outlive the
    // wait.
    host_->StartRoutine([](ConfirmationWindow* w, std::optional<bool>& out, bool& alive,
                           engine::Ref<ConfirmationWindow> r) -> engine::Routine<> {
        out = co_await w->WaitForDecision();
        alive = static_cast<bool>(r);
    }(window, decision, windowAliveWhenDecided, ref));
    RunSeconds(0.6);
    EXPECT_EQ(TextAt("ConfirmationWindow/Panel/Yes/Label"), "Yes");
    EXPECT_EQ(TextAt("ConfirmationWindow/Panel/No/Label"), "No");
    EXPECT_FALSE(decision);
    int yesEvents = 0;
    window->EventClickYesButton.Subscribe([&] { ++yesEvents; });
    window->_yesButton->Press();
    // The first press decides. A second Yes and a later No change neither the result nor the event
    // count.
    window->_yesButton->Press();
    window->_noButton->Press();
    EXPECT_TRUE(window->result);
    EXPECT_EQ(yesEvents, 1);
    // Two frames are enough for the waiting coroutine to resume but not for the close to end, so
    // the window reference is still valid when the answer arrives.
    RunFrames(2);
    ASSERT_TRUE(decision);
    EXPECT_TRUE(*decision);
    EXPECT_TRUE(windowAliveWhenDecided);
    RunSeconds(0.6);
    EXPECT_FALSE(ref) << "the window destroys itself at the end of its close";
}

TEST_F(CommonDialogsTest, NoGivesFalseAndAWindowDestroyedUnansweredEndsTheWaitWithFalse) {
    // The first pass presses No and the second destroys the window without an answer. Both must
    // end the wait with false, or a caller would stay suspended after its window has gone.
    for (bool destroy : {false, true}) {
        ConfirmationWindow* window =
            ConfirmationWindow::Create("app/mrv", "app/delete_story", "app/yes", "app/no");
        std::optional<bool> decision;
        host_->StartRoutine([](ConfirmationWindow* w, std::optional<bool>& out) -> engine::Routine<> {
            out = co_await w->WaitForDecision();
        }(window, decision));
        RunFrames(3);
        if (destroy) {
            engine::Destroy(window->gameObject());
        } else {
            window->_noButton->Press();
        }
        RunFrames(3);
        ASSERT_TRUE(decision) << destroy;
        EXPECT_FALSE(*decision) << destroy;
        // Gives the close time to finish before the next pass opens another window.
        RunSeconds(0.6);
    }
}

TEST_F(CommonDialogsTest, TheInfoWindowShowsItsTwoKeysAndCloses) {
    FullScreenInfoWindow* window =
        FullScreenInfoWindow::Create("app/gem_set_sea_name", "app/gem_set_sea_description");
    ASSERT_NE(window, nullptr);
    RunSeconds(0.6);
    EXPECT_EQ(TextAt("FullScreenInfoWindow/Panel/Header"),
              *LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/gem_set_sea_name"));
    engine::Ref<FullScreenInfoWindow> ref(window);
    window->_closeButton->Press();
    // The button is switched off at once, while the window itself lives on until its close has
    // run.
    EXPECT_FALSE(window->_closeButton->interactable());
    RunSeconds(0.6);
    EXPECT_FALSE(ref);
}

TEST_F(CommonDialogsTest, TheInfoWindowsTextsStayInsideThePanelAtEveryScreenShape) {
    struct Case {
        Languages language;
        int width, height;
    };
    // The screen size is shared by the whole test program, so it is kept here and put back after
    // the loop.
    const int oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();
    for (Case c : {Case{Languages::_en, 960, 540}, Case{Languages::_ar, 960, 540},
                   Case{Languages::_en, 1170, 540}, Case{Languages::_ar, 1170, 540},
                   Case{Languages::_en, 2048, 1536}, Case{Languages::_ar, 2048, 1536}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.language == Languages::_ar ? " ar" : " en"));
        // The size is set before the language starts and the window is created, so the window is
        // laid out for this shape from the beginning.
        engine::Screen::SetSize(c.width, c.height);
        StartIn(c.language);
        FullScreenInfoWindow* window =
            FullScreenInfoWindow::Create("app/gem_set_sea_name", "app/gem_set_sea_description");
        ASSERT_NE(window, nullptr);
        RunSeconds(0.6);
        // Brings the layout up to date before the rectangles are read, since pending changes would
        // give old positions.
        engine::Canvas::ForceUpdateCanvases();
        engine::Rect panel = engine::RectOf(window->_windowTransform.Get())->ScreenRect();
        engine::Rect close = engine::RectOf(window->_closeButton->gameObject())->ScreenRect();
        for (const char* path : {"Panel/Header", "Panel/Description"}) {
            SCOPED_TRACE(path);
            engine::Rect text = engine::RectOf(window->gameObject()->FindChild(path))->ScreenRect();
            EXPECT_GE(text.x, panel.x);
            EXPECT_LE(text.x + text.width, panel.x + panel.width);
            // Text that starts within the close button's height must end before the button or
            // begin after it. Accepting either side lets one check serve both the English layout
            // and the mirrored Arabic one.
            bool besideClose = text.y < close.y + close.height;
            if (besideClose) {
                EXPECT_TRUE(text.x + text.width <= close.x || text.x >= close.x + close.width);
            }
        }
        engine::Destroy(window->gameObject());
        RunSeconds(0.1);
    }
    engine::Screen::SetSize(oldWidth, oldHeight);
}

TEST_F(CommonDialogsTest, AMissingTemplateGivesNoWindow) {
    // Without the cached templates every creator here returns null instead of throwing, and
    // something is logged, so callers have to check the result.
    PrefabCacher::ResetForTests();
    testing_support::LogCapture log;
    EXPECT_EQ(WindowManager::CreateNoticeWindow("app/ok"), nullptr);
    EXPECT_EQ(WindowManager::CreateConfirmationWindow("a", "b", "c", "d"), nullptr);
    EXPECT_EQ(FullScreenInfoWindow::Create("a", "b"), nullptr);
    EXPECT_EQ(NoticeWindow::Create("text", "title", [] {}), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(CommonDialogsTest, ArabicMirrorsTheWindowAtTheEnglishFontSizes) {
    auto measure = [this](Languages language) {
        StartIn(language);
        ConfirmationWindow* window =
            ConfirmationWindow::Create("app/mrv", "app/delete_story", "app/yes", "app/no");
        RunSeconds(0.6);
        engine::Canvas::ForceUpdateCanvases();
        // Holds plain copies of the measurements, because the window is destroyed before they are
        // compared.
        struct Shape {
            float yesX, noX;
            engine::TextAnchor titleAlignment;
            int titleSize, questionSize;
            bool rightToLeft;
        } shape{engine::RectOf(window->_yesButton->gameObject())->anchoredPosition().x,
                engine::RectOf(window->_noButton->gameObject())->anchoredPosition().x,
                window->_titleLocalizer->TextField()->alignment,
                window->_titleLocalizer->TextField()->currentFontSize(),
                window->_descriptionLocalizer->TextField()->currentFontSize(),
                window->_titleLocalizer->TextField()->rightToLeft};
        // Destroyed at once rather than at a later frame, so the English window is gone before the
        // Arabic one is measured.
        engine::DestroyImmediate(window->gameObject());
        return shape;
    };
    auto en = measure(Languages::_en);
    auto ar = measure(Languages::_ar);
    EXPECT_LT(en.yesX, en.noX);
    EXPECT_GT(ar.yesX, ar.noX) << "yes and no change sides";
    EXPECT_EQ(en.titleAlignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(ar.titleAlignment, engine::TextAnchor::MiddleRight);
    EXPECT_FALSE(en.rightToLeft);
    EXPECT_TRUE(ar.rightToLeft);
    // Arabic changes the side and the reading direction but not the size. Equal sizes mean the
    // text was not shrunk to fit.
    EXPECT_EQ(ar.titleSize, en.titleSize);
    EXPECT_EQ(ar.questionSize, en.questionSize);
}

TEST_F(CommonDialogsTest, AButtonSkinnedFromAnIconSetSwapsToItsPressedPicture) {
    auto* object = GameObject::Create("Music");
    engine::RectOf(object);
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    // The picture that the button swaps has to be named first, since the checks below read the
    // sprite from this image.
    button->targetGraphic = image;
    ButtonExtensions::SetGraphicsFromButtonIconSet(*button, ButtonIconSetNames::MusicOff);
    const ButtonIconSet& set = ButtonIconSetManager::GetButtonIconSetByName("MusicOff");
    ASSERT_NE(set.normal, nullptr);
    ASSERT_NE(set.pressed, nullptr);
    EXPECT_EQ(image->sprite, set.normal);
    engine::PointerEventData press;
    button->OnPointerDown(press);
    EXPECT_EQ(image->sprite, set.pressed);
    // Reskinning while held takes the new set's picture as the one at rest.
    ButtonExtensions::SetGraphicsFromButtonIconSet(*button, ButtonIconSetNames::Music);
    // Releasing must show the normal picture of Music. Going back to MusicOff would mean the
    // button had kept the resting picture from before the new set was applied.
    button->OnPointerUp(press);
    EXPECT_EQ(image->sprite, ButtonIconSetManager::GetButtonIconSetByName("Music").normal);
    // An unknown set name throws and does not leave the old picture silently in place.
    EXPECT_THROW(ButtonExtensions::SetGraphicsFromButtonIconSet(*button, "Piano"), KeyNotFoundError);
}

TEST_F(CommonDialogsTest, TheSixSetsAreLoadedAndADuplicateNameStopsTheTable) {
    for (const char* name : {"Home", "Profile", "Music", "MusicOff", "Sound", "SoundOff"}) {
        EXPECT_NO_THROW(ButtonIconSetManager::GetButtonIconSetByName(name)) << name;
    }
    testing_support::LogCapture log;
    auto* object = GameObject::Create("Sets");
    // The object stays inactive while its sets are assigned, so that activating it below builds
    // the table from these three rows.
    object->SetActive(false);
    auto* manager = object->AddComponent<ButtonIconSetManager>();
    manager->SetButtonIconSets({{"Home", "ui/icon_home", "ui/icon_home_pressed"},
                                {"Home", "ui/icon_profile", "ui/icon_profile_pressed"},
                                {"Sound", "ui/icon_sound", "ui/icon_sound_pressed"}});
    object->SetActive(true);
    EXPECT_EQ(ButtonIconSetManager::instance(), manager);
    // Building stops at the second Home, so one entry remains. Sound comes after the duplicate and
    // is not reached, though its own name is unique.
    EXPECT_EQ(manager->buttonIconSetsByName.size(), 1u);
    EXPECT_THROW(ButtonIconSetManager::GetButtonIconSetByName("Sound"), KeyNotFoundError);
    bool reported = false;
    // The text of the logged error is searched for a part, so the rest of its wording may change.
    for (const auto& line : log.Lines()) {
        reported |= line.text.find("same key") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

} // namespace
