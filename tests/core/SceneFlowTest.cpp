/*
 * Drives GameManager through complete trips between the map, a story and an activity, frame by
 * frame, and checks what happens in which order. Fake services, event subscriptions and a log
 * listener append to one global trace, so calls from separate sources can be compared as a single
 * ordered list. The black overlay is followed separately through its alpha. The fixture registers
 * small scenes whose builders read its fields at load time, so a test sets the story's number and
 * state before it starts the story.
 */
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/IStoryManager.h"
#include "core/LocalizationManager.h"
#include "core/ProgressNotifications.h"
#include "core/assets/AssetManager.h"
#include "core/links/OpenVersewellWindow.h"
#include "core/platform/PlatformServices.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/registry/NotBuilt.h"
#include "core/services/IActivityService.h"
#include "core/sound/SoundController.h"
#include "core/transitions/ScreenTransition.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/core/FakeUserServices.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace marivel;
using engine::GameObject;

namespace {

// What the flow did, in order: the seams' calls and the test's own notes.
std::vector<std::string> trace;

// The global assets carry the attribution facade; its events join the trace.
class TracingAttribution : public testing_support::FakeAttributionSdk {
public:
    // Writes to the trace in place of the fake's own call list, which gives events their position
    // among the notes of the other sources.
    void sendEvent(const std::string& name, const AttributionValues& values) override {
        trace.push_back(Event(name, values));
    }
};

// The story scene's controller as the flow sees it.
class FakeStoryManager : public engine::Component, public IStoryManager {
public:
    // Both events are returned by reference, so the flow subscribes to the same objects that Close
    // and the tests invoke.
    engine::Event<IStoryManager&, bool>& EventClosed() override { return closed; }
    engine::Event<>& StoryContentLoaded() override { return contentLoaded; }
    int storyId() const override { return id; }
    StoryState storyState() const override { return state; }
    // Gives a recognisable text for the question window: story 3 shows up in the trace as
    // q_story3.
    std::string finalQuestionID() const override { return "q_story" + std::to_string(id); }
    // Notes the call and releases nothing, so the trace shows how often and when the flow disposes
    // of the story.
    void Dispose() override { trace.push_back("Dispose(" + std::to_string(id) + ")"); }

    // Leaves the story as its own controls would. openStoryTitle decides whether the title pop-up,
    // and with it a possible question, follows on the map; the home button cases pass false.
    void Close(bool openStoryTitle) { closed.Invoke(*this, openStoryTitle); }

    // Filled in by the scene builder after AddComponent, so it is still 0 while the component is
    // being added.
    int id = 0;
    StoryState state = StoryState::Incomplete;
    engine::Event<IStoryManager&, bool> closed;
    engine::Event<> contentLoaded;
};

class SceneFlowTest : public testing_support::EngineFixture {
protected:
    // The order matters: engine systems first, then the resets, then the fakes, and the menu scene
    // last, because loading it creates the game manager and the global assets that use all of
    // these. The trace subscriptions follow the load, so they note nothing from the set-up itself.
    void SetUp() override {
        EngineFixture::SetUp();
        // Silent mode lets the sound controller work on machines without an audio device.
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        GameManager::ResetForTests();
        PrefabCacher::ResetForTests();
        LocalizationManager::ResetForTests();
        SoundController::ResetForTests();
        AssetManager::ClearCaches();
        NotBuilt::Clear();
        trace.clear();
        PlatformServices::UseAttribution(std::make_shared<TracingAttribution>());
        // The user data is not part of these flows: its answers stay out of the trace.
        testing_support::FakeUserData::Install();
        testing_support::FakeUserSettings::Install();
        // The start-up sequence has its own tests; here it counts as done.
        GameManager::startupRan = true;
        // Services without an implementation announce their calls in the log. This turns such
        // lines into trace entries, which is how the tests see pop-ups, question windows and
        // analytics.
        logListener_ = engine::Log::AddListener([](engine::LogLevel, const std::string& line) {
            static const std::string seam = "[not built yet] ";
            // A search limited to position 0 is a test for the prefix. What follows the prefix
            // becomes the entry, for example "StandaloneStoryPanel.Create(3, StoryIncomplete)".
            if (line.rfind(seam, 0) == 0) {
                trace.push_back(line.substr(seam.size()));
            }
        });
        // Runs at each load of the map. The game manager outlives scene changes and must not be
        // created a second time, while Map is new after each load, so a test can tell whether the
        // map was ever left.
        engine::SceneManager::Register(GameManager::MenuSceneName, [](engine::Scene&) {
            if (!GameManager::Instance()) {
                GameObject::Create("GameManager")->AddComponent<GameManager>();
            }
            GlobalAssets::CreateOnce();
            GameObject::Create("Map");
        });
        // The fields are read when the scene loads, not when it is registered. With
        // storyManagerInScene false the scene stays empty, which is the failure that one test
        // needs.
        engine::SceneManager::Register(GameManager::StorySceneName, [this](engine::Scene&) {
            if (storyManagerInScene) {
                story = engine::Ref<FakeStoryManager>(
                    GameObject::Create("StoryManager")->AddComponent<FakeStoryManager>());
                story->id = storyNumber;
                story->state = storyState;
            }
        });
        engine::SceneManager::Register("StoryMixup", [](engine::Scene&) { GameObject::Create("Mixup"); });
        engine::SceneManager::LoadScene(GameManager::MenuSceneName);
        manager = GameManager::Instance();
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use
        // manager without checking it.
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(SoundController::Instance(), nullptr) << "the global assets carry the sound controller";
        // The suffix is added while an overlay can still be seen. A plain "playerProgressUpdated"
        // in an expected trace therefore also proves that the fade had ended.
        progressSubscription_ = ProgressNotifications::playerProgressUpdated.Subscribe([] {
            trace.push_back(std::string("playerProgressUpdated") +
                            (VisibleOverlay() ? " under an overlay" : ""));
        });
        GameManager::storyStarted().Subscribe([](int id) {
            trace.push_back("storyStarted(" + std::to_string(id) + ")" +
                            (VisibleOverlay() ? " under an overlay" : ""));
        });
        GameManager::storyEnded().Subscribe([](int id, StoryState state) {
            trace.push_back("storyEnded(" + std::to_string(id) + ", " + StoryStateName(state) + ")");
        });
    }
    // The listener and the subscription go first, so nothing from the tear-down reaches the trace.
    // The engine fixture is taken down before the tween driver and the audio system, which its
    // components may use until then.
    void TearDown() override {
        engine::Log::RemoveListener(logListener_);
        ProgressNotifications::playerProgressUpdated.Unsubscribe(progressSubscription_);
        PlatformServices::Reset();
        // Static, and shortened by the timeout test.
        GameManager::StoryContentTimeout = 30.0;
        EngineFixture::TearDown();
        GameManager::ResetForTests();
        GlobalAssets::Forget();
        PrefabCacher::ResetForTests();
        LocalizationManager::ResetForTests();
        SoundController::ResetForTests();
        engine::TweenDriver::Uninstall();
        engine::AudioSystem::Shutdown();
    }

    // An overlay that can still be seen (an overlay fading out is destroyed
    // at the end of the frame in which it reached alpha 0).
    static ScreenTransition* VisibleOverlay() {
        // An overlay without a canvas group, or with alpha 0, does not count as visible.
        for (auto* overlay : GameObject::FindObjectsOfType<ScreenTransition>()) {
            if (overlay->_canvasGroup && overlay->_canvasGroup->alpha > 0) {
                return overlay;
            }
        }
        return nullptr;
    }
    // Stricter than VisibleOverlay: an overlay that has faded to alpha 0 but still exists counts
    // too. Tests use it to show that nothing was left behind.
    static bool AnyOverlay() { return GameObject::FindObjectOfType<ScreenTransition>() != nullptr; }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    // Opens the story and lets its first page report ready.
    void EnterStory(int number, StoryState state) {
        storyNumber = number;
        storyState = state;
        // An empty object is enough to count as a loaded string table. Without the entry
        // StartStory would try to load the table and could give up before leaving the map.
        LocalizationManager::Instance().StoryCache[number] = engine::json::Json::object();
        manager->StartStory(number);
        // Enough for the fade to black and the scene change. The flow then waits behind the
        // overlay until contentLoaded is raised.
        RunFrames(40);
        ASSERT_TRUE(story);
        story->contentLoaded.Invoke();
        RunFrames(40);
        ASSERT_FALSE(AnyOverlay());
    }
    // From the first match to the end of the trace, or empty when the entry does not occur.
    std::vector<std::string> TraceFrom(const std::string& first) const {
        auto at = std::find(trace.begin(), trace.end(), first);
        return {at, trace.end()};
    }

    GameManager* manager = nullptr;
    engine::Ref<FakeStoryManager> story;
    bool storyManagerInScene = true;
    int storyNumber = 3;
    StoryState storyState = StoryState::Incomplete;

private:
    int logListener_ = 0;
    engine::Event<>::Id progressSubscription_ = 0;
};

// The entry covers the scene change with black, stops the music, and fades
// in only once the first page is ready; storyStarted follows the fade.
TEST_F(SceneFlowTest, StoryEntryWaitsForTheFirstPageBehindTheOverlay) {
    // The clip lasts five seconds, far longer than the few frames until the check, so silence
    // means that the music was stopped and not that it ran out.
    auto music = engine::AudioClip::Decode("music_map", audio_test::SineWav(5.0));
    AssetManager::CacheAudioClipDirect("music_map", music);
    SoundController::PlayMusicTrack("music_map");
    LocalizationManager::Instance().StoryCache[3] = engine::json::Json::object();

    manager->StartStory(3);
    // The current story is set during the call itself, while the overlay waits for the next frame.
    EXPECT_EQ(GameManager::currentStoryInt, 3);
    EXPECT_FALSE(AnyOverlay()) << "one frame first";
    RunFrames(1);
    ASSERT_NE(VisibleOverlay(), nullptr) << "its fade began in that frame";
    // Together with the frame above this makes 14, one short of the 15 that the fade takes, so the
    // overlay must not be opaque yet.
    RunFrames(13);
    EXPECT_LT(VisibleOverlay()->_canvasGroup->alpha, 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(VisibleOverlay()->_canvasGroup->alpha, 1.0f) << "opaque after 15 frames";
    // The map stays active until the screen is fully black, otherwise the reader would see the
    // scene change.
    EXPECT_EQ(ActiveScene(), GameManager::MenuSceneName);
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), GameManager::StorySceneName) << "changed at the end of the next frame";
    // Gives the flow time to find the story manager in the new scene and to finish stopping the
    // music.
    RunFrames(2);
    EXPECT_FALSE(SoundController::Instance()->musicPlayer().IsPlaying());
    ASSERT_TRUE(story);
    EXPECT_EQ(manager->currentStoryManager(), story.Get());

    // Long enough to show that time alone does not lift the overlay, yet well below the timeout of
    // 30 seconds after which the flow gives up.
    RunSeconds(5);
    ASSERT_NE(VisibleOverlay(), nullptr);
    EXPECT_FLOAT_EQ(VisibleOverlay()->_canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(TraceFrom("storyStarted(3)").empty());

    story->contentLoaded.Invoke();
    // The flag is set inside the event, before any frame runs; the fade then takes place in the
    // frames that follow.
    EXPECT_TRUE(manager->storyContentLoaded);
    RunFrames(20);
    EXPECT_FALSE(AnyOverlay());
    // The entry has no overlay suffix, so storyStarted was raised after the fade.
    EXPECT_EQ(trace, (std::vector<std::string>{"storyStarted(3)"}));
}

struct ExitCase {
    const char* name;
    int story;
    StoryState state;
    bool openStoryTitle;
    // Holds just the part that differs between the cases. Dispose and the progress notification
    // come first in all of them and are added by the test.
    std::vector<std::string> afterReturn; // what follows the return to the map
};

class StoryExit : public SceneFlowTest, public testing::WithParamInterface<ExitCase> {};

// Back to the map first (story disposed under the overlay, progress
// notification after the fade), then pop-up and question, attribution,
// analytics and storyEnded, whatever way the story was left.
TEST_P(StoryExit, ReturnsToTheMapThenReportsTheReading) {
    const ExitCase& c = GetParam();
    EnterStory(c.story, c.state);
    // Drops the storyStarted entry of the way in, so the trace holds the exit alone.
    trace.clear();
    testing_support::LogCapture log;
    story->Close(c.openStoryTitle);
    // Set during the close itself, before the return to the map begins.
    EXPECT_EQ(manager->lastStoryID, c.story);
    RunFrames(40);

    std::vector<std::string> expected{"Dispose(" + std::to_string(c.story) + ")", "playerProgressUpdated"};
    expected.insert(expected.end(), c.afterReturn.begin(), c.afterReturn.end());
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(ActiveScene(), GameManager::MenuSceneName);
    EXPECT_FALSE(AnyOverlay());
    EXPECT_EQ(manager->currentStoryManager(), nullptr);
    EXPECT_EQ(manager->lastStoryID, c.story) << "until the map resets it";
    EXPECT_EQ(
        log.Count("Story exited. Story state: " + std::to_string(c.story) + " " + StoryStateName(c.state)),
        1);
    // The last story offers the reading app in place of its question.
    bool offered = GameObject::FindObjectOfType<OpenVersewellWindow>() != nullptr;
    EXPECT_EQ(offered, c.story == 41 && c.state == StoryState::Complete);
}

// There is no parameter for the state because the event is the same for finished and unfinished
// stories. The language is _en since the fixture resets the localization manager and these cases
// do not change it.
std::string Attribution(int story) {
    return "story_complete(story_id=" + std::to_string(story) + ", language=_en, af_revenue=0.3)";
}
// Success is the one part that follows the story's state. Name and Element are expected with
// "Story[storyId]." as literal text, and the number appears in PrimaryContentId.
std::string Completion(int story, bool success) {
    return std::string("Facade.Instance.OnComplete(ContentType=10, Name=Story[storyId]., "
                       "Element=Story[storyId]., Ctx=1, Success=") +
           (success ? "true" : "false") + ", PrimaryContentId=" + std::to_string(story) + ")";
}
std::string Ended(int story, StoryState state) {
    return "storyEnded(" + std::to_string(story) + ", " + StoryStateName(state) + ")";
}

// The cases vary three inputs. Closing with openStoryTitle adds the title panel, and a complete
// story then adds the question window, except for story 41, which offers the reading app instead.
// With openStoryTitle false neither appears, even after the last page. Attribution, analytics and
// storyEnded follow in this order each time.
INSTANTIATE_TEST_SUITE_P(
    SceneFlow, StoryExit,
    testing::Values(ExitCase{"BackFromTheFirstPage",
                             3,
                             StoryState::Incomplete,
                             true,
                             {"StandaloneStoryPanel.Create(3, StoryIncomplete)", Attribution(3),
                              Completion(3, false), Ended(3, StoryState::Incomplete)}},
                    ExitCase{"PastTheLastPage",
                             3,
                             StoryState::Complete,
                             true,
                             {"StandaloneStoryPanel.Create(3, StoryComplete)",
                              "WindowManager.CreateQuestionWindow(3, q_story3)", Attribution(3),
                              Completion(3, true), Ended(3, StoryState::Complete)}},
                    ExitCase{"LastStoryOffersTheReadingApp",
                             41,
                             StoryState::Complete,
                             true,
                             {"StandaloneStoryPanel.Create(41, StoryComplete)", Attribution(41),
                              Completion(41, true), Ended(41, StoryState::Complete)}},
                    ExitCase{"HomeButton",
                             3,
                             StoryState::Incomplete,
                             false,
                             {Attribution(3), Completion(3, false), Ended(3, StoryState::Incomplete)}},
                    ExitCase{"HomeButtonAfterTheLastPage",
                             5,
                             StoryState::Complete,
                             false,
                             {Attribution(5), Completion(5, true), Ended(5, StoryState::Complete)}}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST_F(SceneFlowTest, StoryClosedBeforeItsFirstPageIsReadyMakesOneTripBack) {
    storyNumber = 2;
    LocalizationManager::Instance().StoryCache[2] = engine::json::Json::object();
    manager->StartStory(2);
    // The scene has changed by now, but contentLoaded was not raised, so the overlay of the way in
    // is still up when the story closes.
    RunFrames(20);
    ASSERT_TRUE(story);
    story->Close(true);
    RunFrames(60);
    EXPECT_EQ(ActiveScene(), GameManager::MenuSceneName);
    EXPECT_FALSE(AnyOverlay());
    // The entry must give up its wait when the story closes. One Dispose and one progress
    // notification show a single return, and storyStarted is missing because the first page was
    // never shown.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"Dispose(2)", "playerProgressUpdated",
                                        "StandaloneStoryPanel.Create(2, StoryIncomplete)", Attribution(2),
                                        Completion(2, false), Ended(2, StoryState::Incomplete)}));
}

TEST_F(SceneFlowTest, ReturnFromAnActivityOpensThePopUpAfterTheOverlayIsGone) {
    // Loaded directly, without a story manager, so the return has nothing to dispose of.
    engine::SceneManager::LoadScene("StoryMixup");
    GameManager::GoToMenu(7);
    RunFrames(1);
    EXPECT_TRUE(AnyOverlay());
    RunFrames(40);
    EXPECT_EQ(ActiveScene(), GameManager::MenuSceneName);
    EXPECT_EQ(GameObject::Find("Mixup"), nullptr);
    // Here the pop-up comes before the progress notification, the reverse of the order after a
    // story. The missing suffix shows that the overlay was gone by the time of the notification.
    EXPECT_EQ(trace, (std::vector<std::string>{"StandaloneStoryPanel.Create(7, StoryIncomplete)",
                                               "playerProgressUpdated"}));
}

TEST_F(SceneFlowTest, ActivityStartIsHostedByTheAppManagerAcrossTheSceneChange) {
    // A value other than the activity's story 9, so an unwanted overwrite would be noticed.
    GameManager::currentStoryInt = 4;
    struct TracedActivities : IActivityService {
        void RegisterActivityLoaders() override {}
        // Suspends across a scene change on purpose. If an object of the map scene hosted this
        // routine, it would end with that scene and "activity loaded" would never be noted.
        engine::Routine<> StartActivity(int storyId) override {
            trace.push_back("StartActivity(" + std::to_string(storyId) + ")");
            co_await engine::SceneManager::LoadSceneAsync("StoryMixup");
            co_await engine::NextFrame{};
            trace.push_back("activity loaded");
        }
    };
    // Has to be in place before StartActivity, which reaches the service through this link.
    Link<IActivityService>::Use(std::make_shared<TracedActivities>());
    manager->StartActivity(9);
    RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"StartActivity(9)", "activity loaded"}));
    EXPECT_EQ(GameManager::currentStoryInt, 4) << "the current story is not changed";
    EXPECT_EQ(ActiveScene(), "StoryMixup");
}

// A story that cannot be opened never leaves the black overlay on the screen:
// the reader is brought back to the map and no reading is reported.
TEST_F(SceneFlowTest, StorySceneWithoutAStoryManagerLeadsBackToTheMap) {
    testing_support::LogCapture log;
    storyManagerInScene = false;
    LocalizationManager::Instance().StoryCache[6] = engine::json::Json::object();
    manager->StartStory(6);
    // Covers both trips: the fade and change to the story scene, then the way back and the fade
    // out on the map.
    RunFrames(80);
    EXPECT_EQ(ActiveScene(), GameManager::MenuSceneName);
    EXPECT_FALSE(AnyOverlay());
    EXPECT_FALSE(GameManager::currentStoryInt.has_value());
    // No Dispose, since there was no story manager, and neither storyStarted nor storyEnded, since
    // nothing was read.
    EXPECT_EQ(trace, (std::vector<std::string>{"playerProgressUpdated"}));
    EXPECT_TRUE(log.Contains("Story 6 cannot be opened: the story scene has no story manager"));
}

TEST_F(SceneFlowTest, FirstPageThatNeverReportsReadyLeadsBackToTheMapAfterTheTimeout) {
    testing_support::LogCapture log;
    GameManager::StoryContentTimeout = 2.0;
    storyNumber = 8;
    LocalizationManager::Instance().StoryCache[8] = engine::json::Json::object();
    manager->StartStory(8);
    // Still within the 2 seconds, so the story scene and the overlay must both remain. The next
    // wait brings the total to 3.5 seconds, which leaves room for the fades and the scene changes
    // around the timeout.
    RunSeconds(1.5);
    EXPECT_EQ(ActiveScene(), GameManager::StorySceneName);
    EXPECT_NE(VisibleOverlay(), nullptr);
    RunSeconds(2.0);
    EXPECT_EQ(ActiveScene(), GameManager::MenuSceneName);
    EXPECT_FALSE(AnyOverlay());
    EXPECT_FALSE(GameManager::currentStoryInt.has_value());
    // Unlike the case without a story manager, one exists here and must be disposed of on the way
    // back.
    EXPECT_EQ(trace, (std::vector<std::string>{"Dispose(8)", "playerProgressUpdated"}));
    EXPECT_TRUE(log.Contains("Story 8 cannot be opened: its first page did not report ready"));
}

TEST_F(SceneFlowTest, StoryWhoseStringTableCannotLoadStaysOnTheMap) {
    testing_support::LogCapture log;
    // Keeps the object itself and not just its name: a reloaded map would also contain a Map, but
    // a different one.
    GameObject* map = GameObject::Find("Map");
    // Nothing was put into StoryCache for story 12, so its string table has to be loaded, and that
    // fails. The flow must find this out before it covers the map or changes the scene.
    manager->StartStory(12);
    RunFrames(40);
    EXPECT_EQ(GameObject::Find("Map"), map) << "the map was never left";
    EXPECT_FALSE(AnyOverlay());
    EXPECT_FALSE(GameManager::currentStoryInt.has_value());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("Story 12 cannot be opened: its string table could not be loaded"));
}

} // namespace
