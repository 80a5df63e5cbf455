/*
 * Checks the order, failure and repetition of the app's startup run. Loading the scene "First"
 * creates a GameManager, which builds the list of startup entries; a hook then registers steps,
 * and the next frame walks the list twice, first for Init and then for LateInit, before calling
 * subscribers and the completion work. Steps and fakes write to one shared trace, which the tests
 * compare with the expected order. An exception ends a run and leaves startupRan false, so the
 * next scene load tries again.
 */
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/PlayerPrefs.h"
#include "core/ProgressNotifications.h"
#include "core/config/EnvironmentConfig.h"
#include "core/registry/NotBuilt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/core/FakeUserServices.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace marivel;
using engine::GameObject;

namespace {

// One list for steps, windows and user data makes their relative order visible. SetUp clears it
// because it outlives a test.
std::vector<std::string> trace;

// A plain step that records both passes and can fail or register more steps.
class RecordingStep : public IScheduledStartup {
public:
    explicit RecordingStep(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void()> duringInit;
    bool failInit = false;
    void ExecuteInit(void*) override {
        // Recorded before the hook and the failure, so a step that throws still leaves its Init in
        // the trace.
        trace.push_back(name + ".Init");
        if (duringInit) {
            // Moving the hook out before the call makes it act once: a repeated run executes this
            // step again but does not register the same steps a second time.
            auto f = std::move(duringInit);
            f();
        }
        if (failInit) {
            throw std::runtime_error(name + " failed");
        }
    }
    void ExecuteLateInit(void*) override { trace.push_back(name + ".Late"); }
};

// A component step that registers itself under its type name when created.
class Facade : public engine::Component, public IScheduledStartup {
public:
    void ExecuteInit(void*) override { trace.push_back("Facade.Init"); }
    void ExecuteLateInit(void*) override { trace.push_back("Facade.Late"); }

protected:
    // Awake runs inside AddComponent, so the step is in the list as soon as the object exists. The
    // list holds a plain pointer to it, which matters when the object is destroyed before the run.
    void Awake() override { GameManager::RegisterStartup("Facade", this); }
};

struct TracedProfileWindows : IProfileWindows {
    void CreateSignInWindow() override { trace.push_back("CreateSignInWindow"); }
    void OpenProfileStartup() override { trace.push_back("OpenProfileStartup"); }
};

class StartupTest : public testing_support::EngineFixture {
protected:
    std::shared_ptr<testing_support::FakeUserData> userData;

    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        PlayerPrefs::Reset();
        NotBuilt::Clear();
        trace.clear();
        userData = testing_support::FakeUserData::Install();
        userData->migrateGameplay = [] { trace.push_back("MigrateGameplay"); };
        Link<IProfileWindows>::Use(std::make_shared<TracedProfileWindows>());
        // The builder runs during LoadScene, so a test must set afterManager before loading. The
        // hook comes after the manager has built its list and before the startup run, the point
        // where registrations count.
        engine::SceneManager::Register("First", [this](engine::Scene&) {
            manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
            if (afterManager) {
                afterManager();
            }
        });
        engine::SceneManager::Register("Other", [](engine::Scene&) {});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameManager::ResetForTests();
    }
    std::vector<std::string> KeysOfList() {
        std::vector<std::string> keys;
        for (auto& e : GameManager::pendingStartupObjects().Entries()) {
            keys.push_back(e.key);
        }
        return keys;
    }
    static std::vector<std::string> Only(const std::string& suffix) {
        std::vector<std::string> out;
        for (auto& t : trace) {
            // Matches anywhere in the entry, not just at its end: "Later." picks both "Later.Init"
            // and "Later.Late".
            if (t.find(suffix) != std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }

    GameManager* manager = nullptr;
    std::function<void()> afterManager;
};

TEST_F(StartupTest, ListIsBuiltAtCreationWithTheFifteenEntriesInOrder) {
    RecordingStep early("Early");
    // Creating the manager builds a new list, so this entry is lost and the step runs in neither
    // pass, as the empty trace below shows.
    GameManager::RegisterStartup("Early", &early); // before the app manager: discarded
    engine::SceneManager::LoadScene("First");
    EXPECT_EQ(KeysOfList(),
              (std::vector<std::string>{
                  "UserDataManager", "GameManager", "LocalizationManager", "InitGlobalAssets",
                  "DlcDownloadManager", "MetaProgression", "GlobalMenuMapSpawner", "CollectiblesButton",
                  "PushNotificationManager", "MenuManager", "ServerMessageQueue", "Facade",
                  "AttributionFacade", "AppleSignUpManager", "CloudServicesInitializer"}));
    RunFrames(3);
    EXPECT_TRUE(Only("Early").empty());
    EXPECT_TRUE(GameManager::startupRan);
}

TEST_F(StartupTest, RunHappensOneFrameAfterTheLoadInTwoPassesThenSubscribersThenCompletion) {
    testing_support::LogCapture log;
    RecordingStep a("A"), b("B"), late("NewKey");
    afterManager = [&] {
        // Two steps under one key run in the order they were registered. A key the list does not
        // know, such as NewKey, gets a new entry at the end and so runs after the built-in ones.
        GameManager::RegisterStartup("MenuManager", &a);
        GameManager::RegisterStartup("MenuManager", &b);
        GameManager::RegisterStartup("NewKey", &late);
        GameManager::OnStartupComplete().Subscribe([] {
            trace.push_back(std::string("Subscriber startupRan=") + (GameManager::startupRan ? "1" : "0"));
        });
    };
    engine::SceneManager::LoadScene("First");
    EXPECT_TRUE(trace.empty()) << "never in the frame of the load";
    RunFrames(1);
    // Both passes cover the whole list: no LateInit starts before the last Init is done. The
    // subscriber still sees startupRan as 0, so the flag is set after the subscribers, and
    // MigrateGameplay follows them.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Init", "B.Init", "NewKey.Init", "A.Late", "B.Late",
                                               "NewKey.Late", "Subscriber startupRan=0", "MigrateGameplay"}));
    EXPECT_EQ(log.Count("<color=#fa8323>GameManager Startup Processed</color>"), 1);
    // Completed entries leave the list; placeholders that never got a step stay.
    auto keys = KeysOfList();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "MenuManager"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "GlobalMenuMapSpawner"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "CollectiblesButton"), 1);
    // Later loads start no run, and a late subscriber is never called.
    GameManager::OnStartupComplete().Subscribe([] { trace.push_back("late subscriber"); });
    engine::SceneManager::LoadScene("Other");
    RunFrames(2);
    // Loading "First" again creates another GameManager, yet the log count stays 1, because
    // startupRan blocks a second run.
    engine::SceneManager::LoadScene("First");
    RunFrames(2);
    EXPECT_TRUE(Only("late subscriber").empty());
    EXPECT_EQ(log.Count("<color=#fa8323>GameManager Startup Processed</color>"), 1);
}

TEST_F(StartupTest, RegistrationsDuringTheFirstPassFollowTheWalkRules) {
    RecordingStep later("Later"), missed("Missed"), intoCurrent("IntoCurrent");
    RecordingStep trigger("Trigger");
    trigger.duringInit = [&] {
        GameManager::RegisterStartup("ServerMessageQueue", &later); // entry not reached yet: runs
        GameManager::RegisterStartup("GameManager", &missed);       // entry already left: late pass only
    };
    // MenuManager is the tenth entry, after GameManager (second) and before ServerMessageQueue
    // (eleventh). When the trigger runs, one target is therefore behind the walk and the other
    // still ahead.
    afterManager = [&] { GameManager::RegisterStartup("MenuManager", &trigger); };
    engine::SceneManager::LoadScene("First");
    RunFrames(1);
    EXPECT_EQ(Only("Later."), (std::vector<std::string>{"Later.Init", "Later.Late"}));
    EXPECT_EQ(Only("Missed."), (std::vector<std::string>{"Missed.Late"}));
    EXPECT_TRUE(GameManager::startupRan);
    (void)intoCurrent;
}

TEST_F(StartupTest, ChangingTheWalkedListFailsTheRunAndTheNextLoadRepeatsIt) {
    testing_support::LogCapture log;
    RecordingStep trigger("Trigger"), appended("Appended");
    // An unknown key adds an entry to the list being walked, which ends the run with an exception
    // that is logged. Adding a step to an existing entry, as in the test above, does not change
    // the list itself.
    trigger.duringInit = [&] { GameManager::RegisterStartup("NotInTheList", &appended); };
    afterManager = [&] { GameManager::RegisterStartup("MenuManager", &trigger); };
    engine::SceneManager::LoadScene("First");
    RunFrames(1);
    EXPECT_FALSE(GameManager::startupRan);
    EXPECT_TRUE(log.Contains("Collection was modified"));
    // Cleared so that the counts below cover the second run alone. That run succeeds because
    // NotInTheList is now an ordinary entry and the trigger's hook is used up.
    trace.clear();
    engine::SceneManager::LoadScene("Other");
    RunFrames(1);
    EXPECT_TRUE(GameManager::startupRan);
    EXPECT_EQ(Only("Trigger.Init").size(), 1u);
    EXPECT_EQ(Only("Appended.Init").size(), 1u);
}

TEST_F(StartupTest, FailingStepOrSubscriberEndsTheRunAndARepeatedRunMakesNoSecondGlobalAssets) {
    RecordingStep failing("Failing");
    failing.failInit = true;
    int subscriberCalls = 0;
    afterManager = [&] {
        GameManager::RegisterStartup("MenuManager", &failing);
        GameManager::OnStartupComplete().Subscribe([&] {
            // Throws on the first call only. The first run never gets this far because the step
            // fails, the second stops here, and the third completes, which makes 2 calls in total
            // and shows that a subscription survives a failed run.
            if (++subscriberCalls == 1) {
                throw std::runtime_error("subscriber failed");
            }
        });
    };
    engine::SceneManager::LoadScene("First");
    RunFrames(1);
    EXPECT_FALSE(GameManager::startupRan);
    EXPECT_EQ(subscriberCalls, 0);
    // The list refers to this very object, so changing the flag here affects the step that is
    // already registered.
    failing.failInit = false;
    engine::SceneManager::LoadScene("Other");
    RunFrames(1);
    EXPECT_FALSE(GameManager::startupRan) << "the subscriber failed this time";
    EXPECT_EQ(subscriberCalls, 1);
    engine::SceneManager::LoadScene("Other");
    RunFrames(1);
    EXPECT_TRUE(GameManager::startupRan);
    EXPECT_EQ(subscriberCalls, 2);
    // InitGlobalAssets stands before MenuManager in the list, so the failed first run had already
    // passed it. A single object at the end shows that the repeats reused what was there.
    int globalAssets = 0;
    GameObject::ForEachObject(true, [&](GameObject& o) {
        globalAssets += o.name() == "GlobalAssets";
        return true;
    });
    EXPECT_EQ(globalAssets, 1);
}

TEST_F(StartupTest, DestroyedStepIsSkippedAndSecondAppManagerRemovesItself) {
    testing_support::LogCapture log;
    afterManager = [&] {
        auto* facade = GameObject::Create("Facade")->AddComponent<Facade>();
        // The step registered itself in the line above and is destroyed before the run. The run
        // must notice this and log a skip instead of calling through the stale pointer.
        engine::DestroyImmediate(facade->gameObject());
        GameObject::Create("GameManager2")->AddComponent<GameManager>();
    };
    engine::SceneManager::LoadScene("First");
    RunFrames(2);
    EXPECT_TRUE(Only("Facade").empty());
    EXPECT_TRUE(log.Contains("'Facade' was destroyed after it registered; skipped"));
    EXPECT_EQ(GameObject::Find("GameManager2"), nullptr);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_TRUE(GameManager::startupRan);
}

struct WindowCase {
    bool hasAccount;
    bool prompt;
    std::vector<std::string> expected;
};

// GoogleTest finds this function by argument type and uses it to describe the case in its output,
// instead of dumping the bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << (c.hasAccount ? "account" : "no account") << (c.prompt ? ", prompt" : "");
}

// StartupTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CompletionWindows : public StartupTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(CompletionWindows, OpenTheProfileOrSignInWindowAsTheAccountAndPromptSay) {
    const auto& c = GetParam();
    userData->hasAccount = c.hasAccount;
    afterManager = [&] { GameManager::promptForLoginAtStartup = c.prompt; };
    engine::SceneManager::LoadScene("First");
    RunFrames(1);
    // Keeps the two window calls in order and drops the rest of the trace, so an extra or doubled
    // window fails the comparison too.
    std::vector<std::string> opened;
    for (auto& t : trace) {
        if (t == "OpenProfileStartup" || t == "CreateSignInWindow") {
            opened.push_back(t);
        }
    }
    EXPECT_EQ(opened, c.expected);
}

// The prompt outranks the account: with both set, just the sign-in window opens. The profile
// window needs an account and no prompt, and with neither set nothing opens.
INSTANTIATE_TEST_SUITE_P(Startup, CompletionWindows,
                         testing::Values(WindowCase{true, false, {"OpenProfileStartup"}},
                                         WindowCase{true, true, {"CreateSignInWindow"}},
                                         WindowCase{false, true, {"CreateSignInWindow"}},
                                         WindowCase{false, false, {}}));

TEST_F(StartupTest, CurrentStoryIdAndClearingTheState) {
    testing_support::LogCapture log;
    engine::SceneManager::LoadScene("First");
    // With no story set the id is the bare word; setting 5 appends the number. Clearing empties
    // the optional instead of storing 0, so "no story" stays distinct from a story numbered 0.
    EXPECT_EQ(GameManager::CurrentStoryID(), "story");
    GameManager::SetStoryId(5);
    EXPECT_EQ(GameManager::CurrentStoryID(), "story5");
    manager->ClearStoryAndChallenge();
    EXPECT_FALSE(GameManager::currentStoryInt.has_value());
    EXPECT_EQ(log.Count("<color=#ffd966>ClearStoryAndChallenge</color>"), 1);
}

} // namespace
