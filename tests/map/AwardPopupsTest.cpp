// The award pop-up and the challenge announcement with its confetti, as timed traces on the
// virtual clock: queued awards one after another, the names' tables, the announcement's late
// opening, its next-challenge button and its single close.
#include "core/WindowManager.h"
#include "core/effects/ConfettiController.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "map/MapLinks.h"
#include "map/StandaloneStoryPanel.h"
#include "map/progression/AwardCompleteWindow.h"
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/map/ProgressionFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

// Adds the tween driver and a fresh prefab cache to the progression fixture. SetUp does not start
// the app: each test calls Start() first, then runs the virtual clock with RunFrames or RunSeconds
// and looks up the windows that exist at that moment.
class AwardPopupsTest : public map_test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        engine::TweenDriver::Install();
        PrefabCacher::ResetForTests();
    }
    // Undoes SetUp in reverse: the prefab cache is reset while the base fixture is still in place.
    void TearDown() override {
        PrefabCacher::ResetForTests();
        ProgressionFixture::TearDown();
    }
    void Start() {
        StartApp();
        InstallMapLinks();
        window_testing::InstantiateGlobalComponents({"PrefabCacher"});
    }
    // Looks the window up anew on each call, because one award's window is replaced by the next.
    // Null when no award is showing.
    static AwardCompleteWindow* ShownAward() {
        return engine::GameObject::FindObjectOfType<AwardCompleteWindow>();
    }
    static ChallengeCompleteAnnouncementWindow* Announcement() {
        return engine::GameObject::FindObjectOfType<ChallengeCompleteAnnouncementWindow>();
    }
    // Runs frames up to `seconds` after the call, recording the award name shown at each frame.
    std::vector<std::pair<double, std::string>> TraceAwards(double seconds) {
        std::vector<std::pair<double, std::string>> trace;
        // The cast drops a partial step, so the trace may end up to one step before `seconds`.
        const int frames = static_cast<int>(seconds / kStep);
        for (int i = 1; i <= frames; ++i) {
            RunFrames(1);
            auto* award = ShownAward();
            // The time is that of the end of the frame just run, so the first sample is at kStep,
            // not 0. An empty name stands for a frame with no award on screen.
            trace.push_back({i * kStep, award ? award->_awardNameLocalizer->entryPath : std::string()});
        }
        return trace;
    }
    // Returns the name from the first sample at or after `at`. The text for a time past the end
    // differs from the empty string, so a trace that is too short cannot pass for "no award
    // shown".
    static std::string ShownAt(const std::vector<std::pair<double, std::string>>& trace, double at) {
        for (const auto& [time, name] : trace) {
            if (time >= at) {
                return name;
            }
        }
        return "(after the trace)";
    }
    void MakeCurrent(const std::string& challengeId) {
        model->SetCurrentChallenge(model->GetChallenge(challengeId), "story1");
    }
};

TEST_F(AwardPopupsTest, ThreeQueuedAwardsFollowOneAnotherAboutTwoSecondsEachInQueueOrder) {
    Start();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        model->QueueUIAchievementNotification(&model->appDataAchievements[i]);
        names.push_back("app/" + model->appDataAchievements[i].achievement_name);
    }
    model->ShowNotifications();
    auto trace = TraceAwards(7.0);
    // The probes sit 0.1 s on either side of the changes at 2 s and 4 s. The third award must
    // still show at 5.9 s and be gone by 6.2 s, within the 7 s trace.
    EXPECT_EQ(ShownAt(trace, 0.1), names[0]);
    EXPECT_EQ(ShownAt(trace, 1.9), names[0]);
    EXPECT_EQ(ShownAt(trace, 2.1), names[1]);
    EXPECT_EQ(ShownAt(trace, 3.9), names[1]);
    EXPECT_EQ(ShownAt(trace, 4.1), names[2]);
    EXPECT_EQ(ShownAt(trace, 5.9), names[2]);
    EXPECT_EQ(ShownAt(trace, 6.2), "");
    EXPECT_TRUE(model->achievementUINotificationQueue.empty());
}

TEST_F(AwardPopupsTest, AStoryNameIsAStoryListTextAndAnyOtherAnAppText) {
    Start();
    struct Case {
        const char* name;
        LocalizationSource source;
        const char* path;
    };
    for (const Case& c : {Case{"story5_title", LocalizationSource::Stories, "stories/story5_title"},
                          Case{"reader_award", LocalizationSource::App, "app/reader_award"}}) {
        SCOPED_TRACE(c.name);
        auto* window = AwardCompleteWindow::Create(c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_awardNameLocalizer->localizationSource, c.source);
        EXPECT_EQ(window->_awardNameLocalizer->entryPath, c.path);
        // Removes the window at once, so the next case does not open its own beside it.
        engine::DestroyImmediate(window->gameObject());
    }
    // The window factory passes its table and key path as they are.
    auto* given = WindowManager::CreateAwardCompleteWindow(LocalizationSource::Numbers, "numbers/3");
    auto* window = dynamic_cast<AwardCompleteWindow*>(given);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_awardNameLocalizer->localizationSource, LocalizationSource::Numbers);
    EXPECT_EQ(window->_awardNameLocalizer->entryPath, "numbers/3");
}

TEST_F(AwardPopupsTest, ASecondCloseOfAnAwardAsksForTheNextAwardOnce) {
    Start();
    model->QueueUIAchievementNotification(&model->appDataAchievements[0]);
    model->QueueUIAchievementNotification(&model->appDataAchievements[1]);
    // Made directly from a third award, so both queued ones are still waiting when it closes.
    auto* window = AwardCompleteWindow::Create(model->appDataAchievements[2].achievement_name);
    ASSERT_NE(window, nullptr);
    window->Close();
    window->Close();
    RunSeconds(0.6);
    // One award followed; the other still waits.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AwardCompleteWindow>().size(), 1u);
    // Had the second Close() also asked for an award, both would have left the queue and this
    // would be 0.
    EXPECT_EQ(model->achievementUINotificationQueue.size(), 1u);
}

TEST_F(AwardPopupsTest, TheAnnouncementScalesInThreeSecondsAfterItsBackgroundWhileTheConfettiPlaysAtOnce) {
    Start();
    MakeCurrent("ch_first_steps");
    GameManager::Instance()->challengeNotification = "ch_first_steps";
    model->QueueUIAchievementNotification(&model->appDataAchievements[0]);
    model->ShowNotifications();
    auto* window = Announcement();
    ASSERT_NE(window, nullptr);
    // One ShowNotifications call opens the announcement, empties the award queue and clears the
    // pending challenge, so neither notice is left to be shown again.
    EXPECT_TRUE(model->achievementUINotificationQueue.empty());
    EXPECT_FALSE(GameManager::Instance()->challengeNotification.has_value());
    EXPECT_EQ(window->titleLocalizer->entryPath, "app/challenge_earned");
    EXPECT_EQ(window->confirmButtonLocalizer->entryPath, "app/next_challenge");
    EXPECT_EQ(window->challenge, std::optional<std::string>("ch_first_steps"));
    ASSERT_TRUE(window->confettiController);
    engine::Transform& body = window->windowTransform->transform();
    // (time after creation, background alpha at least, window scale above zero, particles alive)
    struct Sample {
        double at;
        float alphaAtLeast;
        bool windowShown;
    };
    // The background is fully opaque by 0.3 s, yet the window stays at almost no scale until after
    // 3.2 s and is visible at 3.35 s. The 0.0 in the first row puts no demand on the fade while it
    // is still running.
    const std::vector<Sample> samples = {
        {0.1, 0.0f, false}, {0.3, 1.0f, false}, {3.2, 1.0f, false}, {3.35, 1.0f, true}, {3.8, 1.0f, true}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // Sample times count from the window's creation, so only the difference is run: 0.1, 0.2,
        // 2.9, 0.15 and 0.45 s.
        RunSeconds(s.at - now);
        now = s.at;
        EXPECT_GE(window->darkBackground->alpha, s.alphaAtLeast);
        EXPECT_EQ(body.localScale().x > 0.01f, s.windowShown);
        // Checked again at each sample because the reference turns false once the confetti is
        // destroyed, and the next line goes through it.
        ASSERT_TRUE(window->confettiController);
        EXPECT_TRUE(window->confettiController->_particleSystem->IsAlive());
    }
    EXPECT_NEAR(body.localScale().x, 1.0f, 1e-3);
}

// `current` is the challenge made current before the button is pressed, or none. `panelOpens`
// tells whether pressing it should try to open the challenges panel.
struct NextCase {
    const char* name;
    std::optional<std::string> current;
    bool panelOpens;
};

class AnnouncementNextTest : public AwardPopupsTest, public testing::WithParamInterface<NextCase> {};

TEST_P(AnnouncementNextTest, NextChallengeClosesTheStoryPopUpOnceAndTheWindow) {
    const NextCase& c = GetParam();
    Start();
    if (c.current) {
        MakeCurrent(*c.current);
    }
    auto* panelObject = engine::GameObject::Create("StandaloneStoryPanel");
    panelObject->AddComponent<StandaloneStoryPanel>();
    // The button reaches the story pop-up through this reference, so it must be set before the
    // press.
    GameManager::Instance()->windowStoryComplete =
        engine::Ref<engine::Component>(panelObject->GetComponent<StandaloneStoryPanel>());
    engine::Ref<engine::GameObject> panel(panelObject);
    auto* window =
        ChallengeCompleteAnnouncementWindow::CreateForChallenge(*model->GetChallenge("ch_first_steps"));
    ASSERT_NE(window, nullptr);
    // The window, the panel and the confetti are all destroyed before the test ends. These
    // references then turn false and can still be tested, where a raw pointer would dangle.
    engine::Ref<ChallengeCompleteAnnouncementWindow> alive(window);
    engine::Ref<ConfettiController> confetti = window->confettiController;
    // Gets past the three-second wait, so the button is pressed on a window that has begun to
    // show.
    RunSeconds(3.6);

    // Capturing starts here so that messages from the setup and the opening are not counted.
    testing_support::LogCapture log;
    // Three requests to leave, one after another: the button, its handler called directly, and a
    // plain close. Only the first may act; a second attempt to open the panel would log a second
    // error and break the count below.
    window->confirmButton->Press();
    window->OnNextChallenge();
    window->Close();
    EXPECT_EQ(log.Contains("OpenChallengesPanelToChallenge"), c.panelOpens);
    // Without a map menu the panel cannot open: said once, and the closing goes on.
    EXPECT_EQ(log.Errors(), c.panelOpens ? 1 : 0);
    // Cleared in all three cases, whether or not there was a current challenge or a next one.
    EXPECT_FALSE(GameManager::Instance()->currentChallenge.has_value());
    EXPECT_FALSE(window->confirmButton->interactable());
    RunFrames(1);
    // The confetti goes within one frame of the press, while the window has a further 0.7 s to
    // finish closing.
    EXPECT_FALSE(confetti);
    RunSeconds(0.7);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(panel);
}

// The three ways the button can find its target: no current challenge, a current one with nothing
// after it, and one with a successor. Only the last tries to open the panel.
INSTANTIATE_TEST_SUITE_P(Challenges, AnnouncementNextTest,
                         testing::Values(NextCase{"NoChallenge", std::nullopt, false},
                                         NextCase{"LastChallenge", "ch_shofar", false},
                                         NextCase{"WithANextOne", "ch_first_steps", true}),
                         [](const testing::TestParamInfo<NextCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AwardPopupsTest, TheAnnouncementsConfettiTemplateGivesOneBurstThatEnds) {
    Start();
    engine::Ref<ConfettiController> confetti(PrefabCacher::CreateInstance<ConfettiController>(
        ChallengeCompleteAnnouncementWindow::ConfettiTemplateName));
    ASSERT_TRUE(confetti);
    // A new instance stays idle until Play() is called.
    EXPECT_FALSE(confetti->_particleSystem->IsAlive());
    confetti->Play();
    RunSeconds(0.5);
    EXPECT_TRUE(confetti->_particleSystem->IsAlive());
    RunSeconds(8.0);
    // No particle is left 8.5 s after Play(), so the effect does not loop.
    EXPECT_FALSE(confetti->_particleSystem->IsAlive());
}

} // namespace
