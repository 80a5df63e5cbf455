/*
 * Runs the components that talk to the attribution, push, cloud and Facebook services against
 * recording fakes and compares the recorded calls and log lines with exact expected values.
 * PlatformServices is the switch point: the fixture installs its fakes there, and the components
 * under test reach them through it. The test holds the same shared objects, so it can change a
 * fake's answers or read its calls at any moment. Some tests call ExecuteInit and ExecuteLateInit
 * by hand, while one loads a scene and lets GameManager run both passes. The desktop test first
 * drops the fakes to reach the default implementations.
 */
#include "core/platform/PlatformServices.h"
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/config/EnvironmentConfig.h"
#include "core/console/FacebookAPITest.h"
#include "core/platform/AttributionFacade.h"
#include "core/platform/CloudServicesInitializer.h"
#include "core/platform/CrashReportOptionConfiguration.h"
#include "core/platform/DesktopAttributionSdk.h"
#include "core/platform/PushNotificationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeFacebookSdk.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace marivel;
using engine::GameObject;
using testing_support::FakeAttributionSdk;

namespace {

// GoogleTest builds a new fixture object for each test, so the fakes below start with no recorded
// calls. The state behind GameManager, PlatformServices and EnvironmentConfig is static and has to
// be reset by hand.
class PlatformServicesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        PlatformServices::UseAttribution(attribution);
        PlatformServices::UsePush(push);
        PlatformServices::UseCloud(cloud);
    }
    // Runs even when a test stops early at an ASSERT, so it is the place where settings changed by
    // single tests are put back. The engine goes down first, while the fakes are still installed.
    void TearDown() override {
        EngineFixture::TearDown();
        GameManager::ResetForTests();
        PlatformServices::Reset();
        EnvironmentConfig::UseResourcesFolder({});
        EnvironmentConfig::SetEnvironment("Staging");
        GlobalAssets::Forget();
    }
    // The component belongs to its game object, so tests use the plain pointer and do not delete
    // it.
    AttributionFacade* MakeFacade() {
        return GameObject::Create("Attribution")->AddComponent<AttributionFacade>();
    }

    std::shared_ptr<FakeAttributionSdk> attribution = std::make_shared<FakeAttributionSdk>();
    std::shared_ptr<testing_support::FakePushSdk> push = std::make_shared<testing_support::FakePushSdk>();
    std::shared_ptr<testing_support::FakeCloudSdk> cloud = std::make_shared<testing_support::FakeCloudSdk>();
};

// The facade is a parameter of send because the case table is built before the facade exists.
struct EventCase {
    std::function<void(AttributionFacade&)> send;
    std::string expected;
};

// The fake writes an event as name(key=value, ...), so comparing the text also fixes the order of
// the parameters. Success, complete, start and opened events carry af_revenue; the download start,
// delete and language events do not. The event name need not resemble the method: HalvernOpened
// sends salvation_plan_tapped.
TEST_F(PlatformServicesTest, AttributionEventsCarryTheirParametersInOrder) {
    const std::vector<EventCase> cases{
        {[](auto& f) { f.StoryDownloadStart(7, "_en"); }, "story_download_start(story_id=7, language=_en)"},
        {[](auto& f) { f.StoryDownloadSuccess(7, "_ar"); },
         "story_download_success(story_id=7, language=_ar, af_revenue=0.15)"},
        {[](auto& f) { f.StoryDelete(40, "_hi"); }, "story_delete(story_id=40, language=_hi)"},
        {[](auto& f) { f.StoryComplete(12, "_en"); },
         "story_complete(story_id=12, language=_en, af_revenue=0.3)"},
        {[](auto& f) { f.HalvernOpened(3, "_ru"); },
         "salvation_plan_tapped(story_id=3, language=_ru, af_revenue=0.5)"},
        {[](auto& f) { f.StoryStart(1, "_en"); }, "story_start(story_id=1, language=_en, af_revenue=0.1)"},
        {[](auto& f) { f.ActivityStart(2, "_en"); },
         "activity_start(story_id=2, language=_en, af_revenue=0.1)"},
        {[](auto& f) { f.LanguageChanged("_en", "_ar"); },
         "language_set(previous_language=_en, current_language=_ar)"},
    };
    AttributionFacade* facade = MakeFacade();
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison with a one-element vector also shows that a
        // call sends one event and no more.
        attribution->calls.clear();
        c.send(*facade);
        EXPECT_EQ(attribution->calls, std::vector<std::string>{c.expected});
    }
}

// Follows the key from the resource file to the SDK and then makes sure that it stays out of the
// log.
TEST_F(PlatformServicesTest, AttributionStartsInTheLatePassInItsOrderAndNeverLogsTheKey) {
    const std::string key = "Qw3rTy7uIoP9aSdF2gHjK4";
    auto folder = DataDir() / "resources";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. The raw string is interrupted to insert the key.
    std::ofstream(folder / "APIEnvironmentHolder.json")
        << R"({"attribution": {"appStoreAppId": "1234567890", "devKey": ")" << key << R"("}})";
    // Has to come before the late pass, which hands the key and the app id from this folder to the
    // SDK.
    EnvironmentConfig::UseResourcesFolder(folder);

    AttributionFacade* facade = MakeFacade();
    facade->ExecuteInit(nullptr);
    EXPECT_TRUE(attribution->calls.empty()) << "the first pass does nothing";
    facade->ExecuteLateInit(nullptr);
    // The whole sequence is compared, so a privacy setting that is dropped, repeated or moved
    // behind startSDK fails the test. startSDK stays last because the settings must be in place
    // before the SDK begins its work.
    EXPECT_EQ(attribution->calls,
              (std::vector<std::string>{"setIsDebug false", "initSDK", "disableSKAdNetwork true",
                                        "setCollectIMEI false", "setCollectAndroidID false",
                                        "disableAdvertisingIdentifiers true", "startSDK"}));
    EXPECT_EQ(attribution->devKey, key);
    EXPECT_EQ(attribution->appId, "1234567890");
    // The facade registers itself, which is how the SDK's conversion callbacks reach it.
    EXPECT_EQ(attribution->listener, facade);

    // The desktop implementation writes every call to the log, but not the key or app id.
    testing_support::LogCapture log;
    // The facade already exists at this point, so the test also relies on it asking
    // PlatformServices again in each late pass instead of keeping the first SDK.
    PlatformServices::UseAttribution(std::make_shared<DesktopAttributionSdk>());
    facade->ExecuteLateInit(nullptr);
    // Without this check the loop below would also pass on an empty log.
    EXPECT_TRUE(log.Contains("startSDK"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("1234567890"), std::string::npos) << line.text;
    }
    EnvironmentConfig::UseResourcesFolder({});
}

// The payload is written out as received and not parsed, which is why "not json" gives an ordinary
// line. The tags differ from the method names: onConversionDataSuccess logs
// didReceiveConversionData. Tools that search the log depend on these exact texts.
TEST_F(PlatformServicesTest, ConversionCallbacksOnlyLogWithTheirTags) {
    AttributionFacade* facade = MakeFacade();
    testing_support::LogCapture log;
    facade->onConversionDataSuccess(R"({"af_status":"Organic"})");
    facade->onConversionDataFail("timeout");
    facade->onAppOpenAttribution("not json");
    facade->onAppOpenAttributionFailure("offline");
    // Just the texts are copied, so the log level of a line is not part of the comparison.
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) {
        lines.push_back(l.text);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[Attribution] didReceiveConversionData: {\"af_status\":\"Organic\"}",
                                        "[Attribution] didReceiveConversionDataWithError: timeout",
                                        "[Attribution] onAppOpenAttribution: not json",
                                        "[Attribution] onAppOpenAttributionFailure: offline"}));
}

TEST_F(PlatformServicesTest, NotificationPermissionIsRequestedOnlyWhenMissing) {
    auto* manager = GameObject::Create("Push")->AddComponent<PushNotificationManager>();
    push->granted = true;
    manager->ExecuteInit(nullptr);
    EXPECT_TRUE(push->requests.empty());
    // The same component runs a second time. The permission is looked up in each ExecuteInit, and
    // the single request must come from this run, since the list was still empty after the first.
    push->granted = false;
    manager->ExecuteInit(nullptr);
    EXPECT_EQ(push->requests, std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
}

// The handlers are static functions that take the message alone, so plain function pointers are
// enough and no component is created. The runtime callback has its own first line but shares its
// second line with the received handler.
TEST_F(PlatformServicesTest, EveryPushHandlerLogsExactlyItsTwoLines) {
    struct Case {
        void (*handler)(const std::string&);
        std::string first, second;
    };
    // Built by the class under test, so the cases fix the words before the record and leave the
    // record's own format open.
    const std::string record = PushNotificationManager::NotificationRecord("hi");
    const std::vector<Case> cases{
        {&PushNotificationManager::PushNotificationReceivedHandler,
         "PushNotificationReceivedCallback message: hi", "Push Notification received: " + record},
        {&PushNotificationManager::PushNotificationOpenedHandler,
         "PushNotificationOpenedCallback message: hi", "Push Notification opened: " + record},
        {&PushNotificationManager::PushNotificationDeletedHandler,
         "PushNotificationDeletedCallback message: hi", "Push Notification dismissed: " + record},
        {&PushNotificationManager::PushNotificationReceivedRuntimeCallback,
         "Runtime push received callback called hi", "Push Notification received: " + record},
    };
    for (const auto& c : cases) {
        // A new capture for each case makes its two lines start at index 0.
        testing_support::LogCapture log;
        c.handler("hi");
        auto lines = log.Lines();
        // Has to be an ASSERT: with fewer than two lines the indexing below would read past the
        // end.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, c.first);
        EXPECT_EQ(lines[1].text, c.second);
    }
}

// ExecuteInit begins the check and returns at once; the outcome is picked up by a later frame on
// the main thread. The app is stored for the Available status, while a failed check leaves it
// empty and logs the status.
TEST_F(PlatformServicesTest, DependencyCheckEndsOnTheMainThreadAndKeepsTheAppOnlyWhenAvailable) {
    auto* initializer = GameObject::Create("Cloud")->AddComponent<CloudServicesInitializer>();
    initializer->ExecuteInit(nullptr);
    EXPECT_EQ(cloud->checks, 1);
    // Frames pass while the result is still open, which shows that waiting for it does not block
    // the main loop.
    RunFrames(2);
    EXPECT_FALSE(initializer->app()) << "the step returns before the check ends";
    // The result arrives from another thread, as it may with a real SDK. Joining the worker first
    // makes sure that the result is there before the next frame looks for it.
    std::thread worker([this] { cloud->result.set_value(DependencyStatus::Available); });
    worker.join();
    RunFrames(1);
    ASSERT_TRUE(initializer->app());
    EXPECT_EQ(initializer->app()->name, "fake-app");

    // The second component starts a check of its own, so the Available result given to the first
    // one does not reach it.
    auto* failing = GameObject::Create("Cloud2")->AddComponent<CloudServicesInitializer>();
    testing_support::LogCapture log;
    failing->ExecuteInit(nullptr);
    cloud->result.set_value(DependencyStatus::UnavailableMissing);
    RunFrames(1);
    EXPECT_FALSE(failing->app());
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
}

// Production keeps a small share of the reports, 0.0001 or one in ten thousand, and Staging keeps
// all of them at 1.0. The environment name goes out in lower case, and a missing build number
// gives an empty distribution.
TEST_F(PlatformServicesTest, CrashReportOptionsFollowTheEnvironmentAndBuildNumber) {
    struct Case {
        const char* environment;
        const char* buildNumber;
        std::string expectedEnvironment;
        double sampleRate;
        std::string distribution;
    };
    for (const Case& c : {Case{"Production", "812", "production", 0.0001, "812"},
                          Case{"Staging", nullptr, "staging", 1.0, ""}}) {
        EnvironmentConfig::SetEnvironment(c.environment);
        // The build number comes from the process environment. The other branch removes the
        // variable explicitly, because the machine that runs the tests may have set it.
        if (c.buildNumber) {
            setenv("HALVERN_BUILD_NUMBER", c.buildNumber, 1);
        } else {
            unsetenv("HALVERN_BUILD_NUMBER");
        }
        CrashReportOptions options;
        // Set before Configure, which reports the release in its first log line.
        options.release = "marivel@1.0";
        testing_support::LogCapture log;
        CrashReportOptionConfiguration::Configure(options);
        EXPECT_EQ(options.environment, c.expectedEnvironment);
        EXPECT_DOUBLE_EQ(options.sampleRate, c.sampleRate);
        EXPECT_EQ(options.distribution, c.distribution);
        EXPECT_TRUE(options.androidNativeInitializedAtBuildTime && options.iosNativeInitializedAtBuildTime);
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[0].text.find("marivel@1.0"), std::string::npos);
        EXPECT_NE(lines[1].text.find(c.expectedEnvironment), std::string::npos);
    }
    unsetenv("HALVERN_BUILD_NUMBER");
}

// Notes, at the permission check in the first pass, which entries hold one step.
class SnapshotPushSdk : public testing_support::FakePushSdk {
public:
    // Keys of the start-up entries that held exactly one object at the moment of the check. An
    // entry with no object or with two is left out, so a step that failed to join or joined twice
    // shows up as a missing key.
    std::vector<std::string> joined;
    // The entries are read from inside the run, at a known point of the first pass, because a test
    // can otherwise look only before or after it. The call then goes on to the fake, so the
    // permission request follows as usual.
    bool HasUserAuthorizedPermission(const std::string& permission) override {
        for (const auto& entry : GameManager::pendingStartupObjects().Entries()) {
            if (entry.objects.size() == 1) {
                joined.push_back(entry.key);
            }
        }
        return FakePushSdk::HasUserAuthorizedPermission(permission);
    }
};

// The scene creates just the game manager and the cloud initializer, yet the push manager and the
// attribution facade must have joined as well by the time the permission is checked.
TEST_F(PlatformServicesTest, StartupStepsJoinTheirEntriesInARealRun) {
    auto snapshot = std::make_shared<SnapshotPushSdk>();
    PlatformServices::UsePush(snapshot);
    engine::SceneManager::Register("First", [](engine::Scene&) {
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject::Create("CloudServicesInitializer")->AddComponent<CloudServicesInitializer>();
    });
    engine::SceneManager::LoadScene("First");
    RunFrames(3);
    ASSERT_TRUE(GameManager::startupRan);
    for (const char* key : {"PushNotificationManager", "AttributionFacade", "CloudServicesInitializer"}) {
        // Exactly one: zero means that the step did not join its entry alone, and two would mean
        // that the permission was checked twice.
        EXPECT_EQ(std::count(snapshot->joined.begin(), snapshot->joined.end(), key), 1) << key;
    }
    EXPECT_EQ(snapshot->requests.size(), 1u) << "the first pass asked for the permission";
    EXPECT_EQ(cloud->checks, 1) << "the first pass started the dependency check";
    ASSERT_FALSE(attribution->calls.empty());
    // Looking at the last call is enough here, since the full order has its own test.
    EXPECT_EQ(attribution->calls.back(), "startSDK") << "the second pass started attribution";
    ASSERT_NE(AttributionFacade::Instance(), nullptr);
    // Answers the open check so that the waiting step can finish before the engine is torn down.
    cloud->result.set_value(DependencyStatus::Available);
    RunFrames(1);
}

} // namespace

namespace {

TEST_F(PlatformServicesTest, TheFacebookTestStartsTheSdkAndLogsInWithoutLoggingTheToken) {
    auto facebook = std::make_shared<testing_support::FakeFacebookSdk>();
    // Installed before the component's first frame, because that frame already calls Init and
    // ActivateApp.
    PlatformServices::UseFacebook(facebook);
    auto* test = GameObject::Create("FacebookAPITest")->AddComponent<FacebookAPITest>();
    RunFrames(1);
    EXPECT_EQ(facebook->calls, (std::vector<std::string>{"Init", "ActivateApp"}));

    testing_support::LogCapture log;
    // Results are used up in order: the first Login is cancelled and the second receives the
    // token.
    facebook->results = {testing_support::FakeFacebookSdk::Cancel(),
                         testing_support::FakeFacebookSdk::Token("fb-token-4411")};
    test->Login();
    EXPECT_EQ(log.Count("Login cancelled"), 1);
    test->Login();
    // A cancelled login does not block the next one, and both ask for the same permissions.
    EXPECT_EQ(facebook->Count("LogIn(public_profile,email)"), 2);
    EXPECT_EQ(test->accessToken(), "fb-token-4411");
    EXPECT_EQ(log.Count("Facebook login successful."), 1);
    EXPECT_FALSE(log.Contains("fb-token-4411"));

    // The argument tells whether the game is shown, not whether it is hidden: false sets the time
    // scale to 0 and true brings it back to 1.
    facebook->hide(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "hidden by the SDK: the game stops";
    facebook->hide(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Callers on the desktop get working objects that report no support, so they need no platform
// checks of their own. The exception is the Apple manager, which is null and has to be tested
// before use.
TEST_F(PlatformServicesTest, TheDesktopHasNeitherFacebookNorAppleSignIn) {
    PlatformServices::Reset();
    EXPECT_FALSE(PlatformServices::AppleSignIn().IsCurrentPlatformSupported());
    EXPECT_EQ(PlatformServices::AppleSignIn().CreateManager(), nullptr);
    FacebookSdk& facebook = PlatformServices::Facebook();
    bool ended = false;
    // The callback runs before Init returns, since no frame passes before the check below. Code
    // that waits for it therefore goes on, but must ask IsInitialized to learn whether the SDK can
    // be used.
    facebook.Init([&] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(facebook.IsInitialized());
    EXPECT_FALSE(facebook.IsLoggedIn());
    EXPECT_FALSE(facebook.CurrentAccessToken());
}

} // namespace
