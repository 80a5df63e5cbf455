/*
 * Runs the analytics facade inside a small engine scene and checks which protobuf events end up in
 * its upload queue. Each test starts from reset singletons and preferences, with the service URLs
 * pointed at a local fake HTTP server. Most tests let the game manager run the late start-up, send
 * reports, then call Queue, which forces one upload and parses the request body back into an
 * Events batch. As then unpacks single events by type. Order matters: reports sent before the
 * store exists are dropped, and batch positions count the start-up's own events first.
 */
#include "analytics/Facade.h"
#include "analytics/ActivityImpressionTracker.h"
#include "analytics/AnalyticsRegistrar.h"
#include "analytics/QuestionCompleted.h"
#include "analytics/QuestionLoad.h"
#include "analytics/StoryLoad.h"
#include "analytics/StoryPopupLoad.h"
#include "analytics/StorySceneLoad.h"
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/PlayerPrefs.h"
#include "core/registry/Link.h"
#include "core/services/IStoryCompletionReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "halvern.ember.tallywick.api.model.Events.pb.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/LogCapture.h"
#include "v2.CompletionEvent.pb.h"
#include "v2.ForegroundEvent.pb.h"
#include "v2.ImpressionEvent.pb.h"

#include <gtest/gtest.h>

using namespace marivel;
using marivel::analytics::Facade;

namespace {

class FacadeTest : public testing_support::EngineFixture {
protected:
    // Singletons and preferences are static and outlive a single test, so they are cleared here as
    // well as in TearDown. The options go in last, after the facade's reset and before a test
    // creates a facade.
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        Facade::ResetForTests();
        PlayerPrefs::Reset();
        // Uploads get an empty 200 reply from the outset; the reply for the geo lookup is added
        // only in Queue.
        server.SetReply("/4.0/events", 200, "");
        analytics::AggregatorOptions options;
        options.settings.collectionUrl = server.BaseUrl();
        options.settings.installationUrl = server.BaseUrl();
        options.settings.geoUrl = server.BaseUrl();
        options.settings.androidAppId = "org.example.app";
        Facade::UseOptionsForTests(options);
    }
    // The engine fixture is torn down first, and the static state is cleared after it.
    void TearDown() override {
        EngineFixture::TearDown();
        GameManager::ResetForTests();
        Facade::ResetForTests();
        PlayerPrefs::Reset();
    }
    // Returns how many objects wait under a key in the pending start-up list, or -1 when the key
    // is absent, so a missing key can be told from one with no objects.
    static int StepsUnder(const std::string& key) {
        for (auto& entry : GameManager::pendingStartupObjects().Entries()) {
            if (entry.key == key) {
                return static_cast<int>(entry.objects.size());
            }
        }
        return -1;
    }
    // Uses each of the facade's three report calls once, so one call shows whether any of them
    // queues something.
    static void SendEveryReport(Facade& facade) {
        analytics::MrvCompleteDetails details;
        details.Name = "Story[storyId].Question[questionId]";
        facade.SubmitImpression(analytics::StorySceneLoad(3, 4));
        facade.OnContentImpression(analytics::QuestionLoad("Story[storyId].Question[questionId]", 3, "q7"));
        facade.OnComplete(details);
    }
    // A first run of the start-up: the facade is the one of the "GlobalAssets" template.
    void StartUp() {
        engine::SceneManager::Register("First", [](engine::Scene&) {
            engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        });
        // Loading the scene creates only the manager; the start-up and the store are checked after
        // two frames have run.
        engine::SceneManager::LoadScene("First");
        RunFrames(2);
        // A fatal assertion returns from this helper only, so the calling test carries on after a
        // failure here.
        ASSERT_TRUE(GameManager::startupRan);
        ASSERT_TRUE(Facade::HasStore());
    }
    // Every queued event, oldest first, read by uploading them in one pass.
    halvern::ember::tallywick::api::model::Events Queue() {
        // The id is written after start-up, too late to suppress the installation completion; a
        // test that wants none must store its own id before StartUp. The id and the geo reply are
        // set up before Transmit runs.
        PlayerPrefs::Get().SetString("InstallationId", "i");
        server.SetReply("/json", 200, R"({"city":"c","region":"r","country_code":"cc"})", "application/json");
        Facade::GetAggregator()->RememberInstallId("i");
        Facade::GetAggregator()->RefreshGeo();
        Facade::GetAggregator()->Transmit();
        halvern::ember::tallywick::api::model::Events batch;
        auto requests = server.Requests();
        EXPECT_FALSE(requests.empty());
        // EXPECT does not stop the function, so an empty request list needs its own guard before
        // back(). The upload is the last request because Transmit comes after the geo lookup.
        if (!requests.empty()) {
            EXPECT_TRUE(batch.ParseFromString(requests.back().body));
        }
        return batch;
    }
    // Compares the type name before parsing, because bytes of another message type could parse
    // without an error. The packed type_url is the bare full name with no slash before it, so
    // protobuf's own UnpackTo would not accept it.
    template <class M> static M As(const google::protobuf::Any& any) {
        M m;
        EXPECT_EQ(any.type_url(), M::descriptor()->full_name());
        EXPECT_TRUE(m.ParseFromString(any.value()));
        return m;
    }

    // As a fixture member it is built before SetUp, which needs its base URL, and destroyed after
    // TearDown.
    testing_support::FakeHttpServer server;
};

TEST_F(FacadeTest, ALaterFacadeReplacesTheEarlierOneAndEachRegistersUnderItsTypeName) {
    engine::SceneManager::Register("First", [](engine::Scene&) {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    });
    engine::SceneManager::LoadScene("First");
    // Held through a Ref because it turns false once the component is destroyed; a raw pointer
    // would stay non-null and could not show that.
    engine::Ref<Facade> first(engine::GameObject::Create("Analytics")->AddComponent<Facade>());
    EXPECT_EQ(Facade::Instance(), first.Get());
    EXPECT_EQ(StepsUnder("Facade"), 1);
    auto* second = engine::GameObject::Create("Analytics2")->AddComponent<Facade>();
    EXPECT_EQ(Facade::Instance(), second);
    // Both facades register under the same key, so the count reaches 2 although Instance() already
    // names only the second.
    EXPECT_EQ(StepsUnder("Facade"), 2);
    // The destruction of the earlier facade is checked only after a frame has run.
    RunFrames(1);
    EXPECT_FALSE(first) << "the earlier facade is destroyed";
}

TEST_F(FacadeTest, LateStartUpRecordsTheInstallationAndAForegroundAndDropsEarlierReports) {
    engine::SceneManager::Register("First", [](engine::Scene&) {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Placing the facade in the scene makes Instance() usable right after loading, before any
        // frame has run the late start-up.
        engine::GameObject::Create("Analytics")->AddComponent<Facade>();
    });
    engine::SceneManager::LoadScene("First");
    SendEveryReport(*Facade::Instance()); // before late start-up: dropped
    RunFrames(2);
    ASSERT_TRUE(Facade::HasStore());
    auto batch = Queue();
    // Three reports were sent early, yet only the two events of the start-up itself are in the
    // batch.
    ASSERT_EQ(batch.events_size(), 2);
    auto install = As<v2::CompletionEvent>(batch.events(0));
    EXPECT_EQ(install.content_type(), halvern::ember::tallywick::api::model::APP);
    EXPECT_EQ(install.completion_context(), v2::INSTALLATION);
    EXPECT_EQ(install.primary_content_id(), "org.example.app");
    EXPECT_TRUE(install.success());
    // The ids are 20 characters long; ReportsBecomeTheirEventsInOrder compares two of them as
    // strings and expects creation order.
    EXPECT_EQ(install.event_id().size(), 20u);
    EXPECT_EQ(As<v2::ForegroundEvent>(batch.events(1)).source(), v2::APP_ICON);
}

TEST_F(FacadeTest, AStoredInstallationIdMeansNoInstallationCompletion) {
    // Must be stored before StartUp, since the late start-up decides then whether to record an
    // installation.
    PlayerPrefs::Get().SetString("InstallationId", "known");
    StartUp();
    auto batch = Queue();
    ASSERT_EQ(batch.events_size(), 1);
    EXPECT_EQ(batch.events(0).type_url(), "v2.ForegroundEvent");
}

// Six reports give seven events because the popup's content impression yields both a page and a
// popup impression. With the start-up's foreground at index 0, the scene is 1, page and popup are
// 2 and 3, the question is 4 and 5, the bare completion 6 and the activity 7.
TEST_F(FacadeTest, ReportsBecomeTheirEventsInOrder) {
    PlayerPrefs::Get().SetString("InstallationId", "known");
    StartUp();
    auto& facade = *Facade::Instance();
    facade.SubmitImpression(analytics::StorySceneLoad(12, 3));
    facade.OnContentImpression(analytics::StoryPopupLoad("Story[storyId].StandaloneStoryPanel", "12", true));
    analytics::QuestionCompleted question("12", "q5", "QuestionWindow[questionId].Story[storyId]");
    question.Interacted("answer_btn", "B", false);
    facade.OnComplete(question);
    // The same object is changed after its first report. Event 4 still carries "B" while event 5
    // has an empty primary id, so a report takes its values when OnComplete is called.
    question.Answered("option", true);
    facade.OnComplete(question);
    analytics::MrvCompleteDetails bare; // three empty ids, no screen or element
    facade.OnComplete(bare);
    analytics::ActivityImpressionTracker::For(ActivityType::StoryMixup, 12).OnUnload(true);

    auto batch = Queue();
    ASSERT_EQ(batch.events_size(), 8);
    auto scene = As<v2::ImpressionEvent>(batch.events(1));
    EXPECT_EQ(scene.screen_id(), "StoryScene[storyId].Page[pageId]");
    // The page is the primary id and the story the secondary one, the reverse of the constructor's
    // order (12, 3).
    EXPECT_EQ(scene.primary_content_id(), "3");
    EXPECT_EQ(scene.secondary_content_id(), "12");
    auto page = As<v2::ImpressionEvent>(batch.events(2));
    auto popup = As<v2::ImpressionEvent>(batch.events(3));
    EXPECT_EQ(page.content_type(), halvern::ember::tallywick::api::model::PAGE);
    EXPECT_EQ(popup.element_id(), "dazid_story_completion_modal_option");
    // The page impression is created before the popup's, so its id sorts first.
    EXPECT_LT(page.event_id(), popup.event_id());
    auto interacted = As<v2::CompletionEvent>(batch.events(4));
    auto answered = As<v2::CompletionEvent>(batch.events(5));
    EXPECT_EQ(interacted.primary_content_id(), "B");
    EXPECT_EQ(answered.primary_content_id(), "");
    EXPECT_EQ(answered.screen_id(), "QuestionWindow[questionId].Story[storyId]");
    EXPECT_EQ(answered.element_id(), "dazid_story_reflection_option");
    EXPECT_EQ(answered.tertiary_content_id(), "12");
    auto empty = As<v2::CompletionEvent>(batch.events(6));
    // Empty ids are still written as present fields, while a missing screen or element leaves its
    // field unset. Comparing values alone could not tell these apart, hence the has_ checks.
    EXPECT_TRUE(empty.has_primary_content_id() && empty.has_secondary_content_id() &&
                empty.has_tertiary_content_id());
    EXPECT_FALSE(empty.has_screen_id() || empty.has_element_id());
    auto activity = As<v2::CompletionEvent>(batch.events(7));
    EXPECT_EQ(activity.element_id(), "StoryMixup.StoryMixupDesignDataComplete");
    EXPECT_EQ(activity.completion_context(), v2::PLAY);
}

// The activities' trackers: a levelled activity's completion names its element followed by
// "Complete", the others the plain element; the type goes as the secondary id.
TEST_F(FacadeTest, EachActivityReportsUnderItsOwnTrackerConfiguration) {
    // The name is compared with the tracker itself; the type and the completion element are looked
    // for in the uploaded event.
    struct Case {
        ActivityType activity;
        const char* name;
        const char* type;
        const char* completionElement;
    };
    const Case cases[] = {
        {ActivityType::StoryMixup, "Story Mixup", "story_mixup", "StoryMixup.StoryMixupDesignDataComplete"},
        {ActivityType::MemoryMatch, "Story Memory Match", "memory_match",
         "StoryMemoryMatch.StoryMemoryMatchDesignDataComplete"},
        {ActivityType::StickerSheet, "Story Scene Sticker Activity", "story_sticker",
         "StickerStoryTime.StickerStoryTimeDesignData"},
        {ActivityType::ColoringPage, "Story Scene Color Activity", "color_story",
         "ColorTheStory.ColorTheStoryDesignData"},
    };
    PlayerPrefs::Get().SetString("InstallationId", "known");
    StartUp();
    for (const auto& c : cases) {
        // Each tracker is unloaded in table order and the queue keeps that order, so case i is
        // found at event 1 + i.
        auto tracker = analytics::ActivityImpressionTracker::For(c.activity, 9);
        EXPECT_EQ(tracker.Name(), c.name);
        tracker.OnUnload(false);
    }
    auto batch = Queue();
    ASSERT_EQ(batch.events_size(), 1 + 4); // the late start-up's foreground, then the four
    for (int i = 0; i < 4; ++i) {
        auto completion = As<v2::CompletionEvent>(batch.events(1 + i));
        EXPECT_EQ(completion.element_id(), cases[i].completionElement);
        // The screen id repeats the completion element, so both are checked against the same
        // column.
        EXPECT_EQ(completion.screen_id(), cases[i].completionElement);
        EXPECT_EQ(completion.secondary_content_id(), cases[i].type);
        EXPECT_EQ(completion.primary_content_id(), "9");
        EXPECT_EQ(completion.content_type(), halvern::ember::tallywick::api::model::STORY_ACTIVITY);
    }
}

// The app manager's story-exit completion goes through its link to the facade.
TEST_F(FacadeTest, TheStoryExitCompletionReachesTheFacade) {
    PlayerPrefs::Get().SetString("InstallationId", "known");
    StartUp();
    // The links are installed before the report is sent, since Link<IStoryCompletionReport>::Get()
    // is the only route to the facade used here.
    analytics::InstallAnalyticsLinks();
    Link<IStoryCompletionReport>::Get().StoryExited(7, StoryState::Complete, "PopUpCanvas");
    Link<IStoryCompletionReport>::Get().StoryExited(8, StoryState::Incomplete, "");
    auto batch = Queue();
    ASSERT_EQ(batch.events_size(), 3);
    auto complete = As<v2::CompletionEvent>(batch.events(1));
    EXPECT_EQ(complete.content_type(), halvern::ember::tallywick::api::model::STORY);
    // The "[storyId]" part stays literal text; the number 7 travels separately as the primary
    // content id. The canvas name is appended after the dot.
    EXPECT_EQ(complete.screen_id(), "Story[storyId].PopUpCanvas");
    EXPECT_EQ(complete.element_id(), "Story[storyId].PopUpCanvas");
    EXPECT_EQ(complete.completion_context(), v2::INTERACTION);
    EXPECT_TRUE(complete.success());
    EXPECT_EQ(complete.primary_content_id(), "7");
    auto left = As<v2::CompletionEvent>(batch.events(2));
    EXPECT_FALSE(left.success());
    // With an empty canvas name nothing follows the prefix, so the element id ends in its dot.
    EXPECT_EQ(left.element_id(), "Story[storyId].");
}

// The built-in "GlobalAssets" template carries the facade, so it lives for the whole run.
TEST_F(FacadeTest, TheGlobalAssetsTemplateHoldsTheFacade) {
    engine::SceneManager::Register("First", [](engine::Scene&) {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    });
    engine::SceneManager::LoadScene("First");
    // The scene creates no facade of its own, so the instance found below has to come from the
    // template.
    RunFrames(2);
    ASSERT_TRUE(GameManager::startupRan);
    ASSERT_NE(GlobalAssets::Get(), nullptr);
    ASSERT_NE(Facade::Instance(), nullptr);
    EXPECT_EQ(Facade::Instance()->gameObject(), GlobalAssets::Get());
    EXPECT_TRUE(Facade::HasStore()) << "its late start-up ran in the first run";
    GlobalAssets::Forget();
}

TEST_F(FacadeTest, AForegroundNotificationBeforeTheStoreIsRemembered) {
    auto* facade = engine::GameObject::Create("Analytics")->AddComponent<Facade>();
    // Each pair is the pause argument and the flag expected afterwards. The first pause leaves the
    // flag false, the resume sets it, and the next pause does not clear it. No game manager is
    // created here, so no late start-up runs.
    const std::vector<std::pair<bool, bool>> steps = {{true, false}, {false, true}, {true, true}};
    for (auto [paused, foregrounded] : steps) {
        facade->HandleApplicationPause(paused);
        EXPECT_EQ(facade->hasForegrounded, foregrounded) << "paused=" << paused;
    }
}

} // namespace
