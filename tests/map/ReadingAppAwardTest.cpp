/*
 * Checks that closing the reading-app window releases an achievement notification that was queued
 * while no award was on screen. The award window is observed through the call log of NotBuilt, and
 * the model's queue must end up empty.
 */
#include "core/links/OpenVersewellWindow.h"
#include "engine/tween/TweenDriver.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/map/ProgressionFixture.h"

using namespace marivel;

namespace {

class ReadingAppAwardTest : public map_test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        engine::TweenDriver::Install();
        PrefabCacher::ResetForTests();
    }
    void TearDown() override {
        PrefabCacher::ResetForTests();
        ProgressionFixture::TearDown();
    }
};

// After story 41 the reading-app window takes the question's place, so closing it shows the
// award earned by the reading.
TEST_F(ReadingAppAwardTest, ClosingTheWindowShowsThePendingAward) {
    StartApp();
    window_testing::InstantiateGlobalComponents({"PrefabCacher"});
    // The first achievement of the app data serves as the award, so StartApp has to come before
    // this line.
    const Achievement* award = model->GetAchievement(model->appDataAchievements.front().achievement_id);
    ASSERT_NE(award, nullptr);
    model->QueueUIAchievementNotification(award);
    OpenVersewellWindow* window = OpenVersewellWindow::Create();
    ASSERT_NE(window, nullptr);
    RunSeconds(0.6);
    // Calls recorded during start-up and opening are dropped, so the exact comparison below sees
    // just what the press caused.
    NotBuilt::Clear();
    window->_exitButton->Press();
    EXPECT_EQ(NotBuilt::Calls(),
              std::vector<std::string>{"AwardCompleteWindow.Create " + award->achievement_name});
    EXPECT_TRUE(model->achievementUINotificationQueue.empty());
}

} // namespace
