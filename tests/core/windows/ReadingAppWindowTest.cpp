/*
 * Drives the reading-app window through its two buttons and checks what reaches the outside: the
 * address handed to a fake browser and the calls counted by a fake notification service. Both
 * fakes are installed in the set-up and kept as members, so a test presses a button and then reads
 * the result from them. Simulated time is advanced between steps, because a closing window stays
 * alive for a while after the press.
 */
#include "core/WindowManager.h"
#include "core/links/LinkManager.h"
#include "core/links/OpenVersewellWindow.h"
#include "core/platform/PlatformServices.h"
#include "core/services/IProgressionNotifications.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/core/windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

struct CountingNotifications : IProgressionNotifications {
    int shown = 0;
    void ShowNotifications() override { ++shown; }
};

class ReadingAppWindowTest : public window_testing::WindowFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the link registry, and the fake
        // notifications are registered after that.
        WindowFixture::SetUp();
        PlatformServices::UseBrowser(browser);
        Link<IProgressionNotifications>::Use(notifications);
    }
    void TearDown() override {
        PlatformServices::Reset();
        WindowFixture::TearDown();
    }
    std::shared_ptr<testing_support::FakeBrowser> browser = std::make_shared<testing_support::FakeBrowser>();
    std::shared_ptr<CountingNotifications> notifications = std::make_shared<CountingNotifications>();
};

TEST_F(ReadingAppWindowTest, TheExitButtonTakesTheMirroredPlaceInRightToLeftLanguages) {
    // The language must be loaded before the window is created, since the expected x depends on
    // it: -100 for English, -1182 for Arabic, with y at -60 in both.
    for (auto [language, x] : {std::pair{Languages::_en, -100.0f}, std::pair{Languages::_ar, -1182.0f}}) {
        StartIn(language);
        OpenVersewellWindow* window = WindowManager::CreateOpenVersewellWindow();
        ASSERT_NE(window, nullptr);
        auto* exit = engine::RectOf(window->_exitButton->gameObject());
        EXPECT_FLOAT_EQ(exit->anchoredPosition().x, x);
        EXPECT_FLOAT_EQ(exit->anchoredPosition().y, -60);
        engine::DestroyImmediate(window->gameObject());
    }
}

TEST_F(ReadingAppWindowTest, OpenGoesStraightToTheReadingAppAndTheWindowStays) {
    StartIn(Languages::_en);
    OpenVersewellWindow* window = OpenVersewellWindow::Create();
    RunSeconds(0.6);
    window->_openButton->Press();
    EXPECT_EQ(browser->opened, std::vector<std::string>{LinkManager::LinkByTitle("versewell_link")});
    EXPECT_FALSE(NotBuilt::Contains("ParentConsentFormWindow.Create")) << "no gate";
    // This is as long as the exit test below gives a closing window to vanish, so a close wrongly
    // started by the open button would show here.
    RunSeconds(0.6);
    EXPECT_NE(engine::GameObject::FindObjectOfType<OpenVersewellWindow>(), nullptr);
}

TEST_F(ReadingAppWindowTest, ClosingShowsTheWaitingPopUpsAtOnce) {
    StartIn(Languages::_en);
    OpenVersewellWindow* window = OpenVersewellWindow::Create();
    RunSeconds(0.6);
    // The reference can be tested after the window is destroyed, whereas the raw pointer must not
    // be used once the second wait has run.
    engine::Ref<OpenVersewellWindow> ref(window);
    window->_exitButton->Press();
    EXPECT_EQ(notifications->shown, 1);
    EXPECT_FALSE(window->_openButton->interactable());
    EXPECT_TRUE(ref) << "the window is still closing";
    RunSeconds(0.6);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(browser->opened.empty());
}

} // namespace
