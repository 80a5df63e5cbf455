// Facebook and Apple sign-in over scripted SDKs and a fake app server, the log-out button, and
// the desktop forms of both SDKs.
#include "accounts/AppleSignUpManager.h"
#include "accounts/FacebookManager.h"
#include "accounts/LogoutButton.h"
#include "core/GlobalCoroutine.h"
#include "core/platform/DesktopAppleSignInSdk.h"
#include "core/platform/DesktopFacebookSdk.h"
#include "core/platform/PlatformServices.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/NoticeWindow.h"
#include "engine/core/GameObject.h"
#include "tests/accounts/ApiServerFixture.h"
#include "tests/accounts/FakeAccountServer.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/support/FakeAppleSignInSdk.h"
#include "tests/support/FakeFacebookSdk.h"
#include "tests/support/LogCapture.h"

using namespace marivel;
using engine::GameObject;

namespace {

class SocialSignInTest : public testing_support::ApiServerFixture {
protected:
    void SetUp() override {
        ApiServerFixture::SetUp();
        PrefabCacher::ResetForTests();
        window_testing::InstantiateGlobalComponents({"PrefabCacher"});
        GameObject::Create("GlobalCoroutine")->AddComponent<GlobalCoroutine>();
        UserDataManager::InstallServerSteps();
        accounts.AddKid("ann", 11, "Ann");
        accounts.AddKid("ann", 12, "Cy");
        PlatformServices::UseFacebook(facebook);
        PlatformServices::UseAppleSignIn(apple);
        StartUp();
    }
    void TearDown() override {
        PlatformServices::Reset();
        PrefabCacher::ResetForTests();
        ApiServerFixture::TearDown();
    }

    FacebookManager* MakeFacebookManager(bool logDebug = true) {
        auto* object = GameObject::Create("GlobalAssets");
        auto* manager = object->AddComponent<FacebookManager>();
        manager->logDebug = logDebug;
        return manager;
    }
    AppleSignUpManager* MakeAppleManager() {
        auto* manager = GameObject::Create("AppleSignUpManager")->AddComponent<AppleSignUpManager>();
        manager->Initialize();
        return manager;
    }
    // The keys of the open notices, in order of creation.
    static std::vector<std::string> Notices() {
        std::vector<std::string> keys;
        for (NoticeWindow* notice : GameObject::FindObjectsOfType<NoticeWindow>()) {
            keys.push_back(notice->_descriptionLocalizer ? notice->_descriptionLocalizer->entryPath : "?");
        }
        return keys;
    }
    // The profile window flow's calls, shortened ("DisplayLoadingSpinner").
    static std::vector<std::string> FlowCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : CallsStartingWith("ProfileWindowManager.")) {
            calls.push_back(call.substr(std::string("ProfileWindowManager.").size()));
        }
        return calls;
    }
    // Runs frames until the profile window was asked for (or 10 s of real time).
    bool UntilProfileWindow() {
        return RunUntil([] {
            auto calls = FlowCalls();
            return !calls.empty() && calls.back() == "DisplayProfileWindow";
        });
    }
    static std::vector<std::string> KidNames() {
        std::vector<std::string> names;
        for (const KidPtr& kid : *UserDataManager::Data()->kids) {
            names.push_back(kid->name.value_or(""));
        }
        return names;
    }
    int TokenExchanges() {
        int count = 0;
        for (const auto& request : server.Requests()) {
            count += request.path == "/oauth/facebook" || request.path == "/oauth/apple";
        }
        return count;
    }
    void ExpectNoSecretsIn(const testing_support::LogCapture& log) {
        for (const auto& line : log.Lines()) {
            for (const std::string& secret :
                 {std::string("fb-ann"), std::string("apple-ann"), facebook->clientToken,
                  std::string("access-ann"), std::string("refresh-ann"), std::string(kClientSecret)}) {
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            }
        }
    }

    std::shared_ptr<testing_support::FakeFacebookSdk> facebook =
        std::make_shared<testing_support::FakeFacebookSdk>();
    std::shared_ptr<testing_support::FakeAppleSignInSdk> apple =
        std::make_shared<testing_support::FakeAppleSignInSdk>();
    testing_support::FakeAccountServer accounts{server};
};

// ---- Facebook ------------------------------------------------------------------------------------

TEST_F(SocialSignInTest, FacebookSuccessEndsInTheChooserWithTheAccountsKids) {
    testing_support::LogCapture log;
    FacebookManager* manager = MakeFacebookManager();
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-ann"));
    manager->LogIn();
    ASSERT_TRUE(UntilProfileWindow());
    EXPECT_EQ(FlowCalls(), (std::vector<std::string>{"CloseSignInAndSignUpPages", "DisplayLoadingSpinner",
                                                     "DisplayProfileWindow"}));
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 1);
    ASSERT_TRUE(UserDataManager::HasAccount());
    EXPECT_EQ(UserDataManager::Data()->account->userId, "ann");
    EXPECT_EQ(KidNames(), (std::vector<std::string>{"Ann", "Cy"}));
    for (const char* line : {"Calling profile data", "Got user data", "Should display profile window"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    EXPECT_TRUE(Notices().empty());
    ExpectNoSecretsIn(log);

    // A second login while signed in does nothing visible.
    NotBuilt::Clear();
    manager->LogIn();
    RunFrames(5);
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 1);
    EXPECT_TRUE(FlowCalls().empty());
    EXPECT_EQ(TokenExchanges(), 1);
    EXPECT_EQ(log.Count("[FB] Facebook login requested, but user is already logged in"), 1);

    // Signing out ends the SDK's login, so the next parent gets a login of their own.
    int loggedOut = 0;
    FacebookManager::LoggedOut.Subscribe([&] { ++loggedOut; });
    UserDataManager::LogOutOfAccount();
    EXPECT_EQ(facebook->Count("LogOut"), 1);
    EXPECT_EQ(loggedOut, 1);
    FacebookManager::LoggedOut.Clear();
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-bo"));
    manager->LogIn();
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 2);
}

TEST_F(SocialSignInTest, AFacebookCancelOrErrorGivesOneNoticeAndTheWindowStays) {
    const std::vector<std::pair<marivel::FacebookLoginResult, std::string>> cases = {
        {testing_support::FakeFacebookSdk::Cancel(), "app/api_generic_error_message"},
        {testing_support::FakeFacebookSdk::Error("Network down"), "app/api_generic_error_message"},
        {testing_support::FakeFacebookSdk::Token(""), "app/api_generic_error_message"},
    };
    FacebookManager* manager = MakeFacebookManager();
    for (const auto& [result, key] : cases) {
        SCOPED_TRACE(result.error.value_or(result.loggedIn ? "empty token" : "cancel"));
        for (NoticeWindow* notice : GameObject::FindObjectsOfType<NoticeWindow>()) {
            engine::DestroyImmediate(notice->gameObject());
        }
        NotBuilt::Clear();
        facebook->loggedIn = false;
        facebook->results.push_back(result);
        manager->LogIn();
        RunFrames(3);
        EXPECT_EQ(Notices(), std::vector<std::string>{key});
        EXPECT_TRUE(FlowCalls().empty()) << "the method window stays open";
        EXPECT_EQ(TokenExchanges(), 0);
    }
}

TEST_F(SocialSignInTest, AFacebookLoginKeptAfterAFailedExchangeIsExchangedAgain) {
    FacebookManager* manager = MakeFacebookManager();
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-ann"));
    abortNext = 1; // the exchange finds no server
    manager->LogIn();
    RunUntil([&] { return TokenExchanges() == 0 && !Notices().empty(); });
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_FALSE(UserDataManager::HasAccount());
    ASSERT_TRUE(facebook->IsLoggedIn()) << "the SDK keeps the login";

    NotBuilt::Clear();
    manager->LogIn();
    ASSERT_TRUE(UntilProfileWindow());
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 1) << "no second Facebook dialog";
    EXPECT_EQ(UserDataManager::Data()->account->userId, "ann");
}

TEST_F(SocialSignInTest, ASecondFacebookManagerRemovesItselfAndSendsOneActivation) {
    testing_support::LogCapture log;
    facebook->editorWarning = "running in the editor";
    FacebookManager* first = MakeFacebookManager();
    EXPECT_EQ(facebook->calls, (std::vector<std::string>{"Init", "ActivateApp"}));
    EXPECT_EQ(log.Count("[FB] Facebook initialization complete " + facebook->appId), 1);
    facebook->calls.clear();
    FacebookManager* second = MakeFacebookManager();
    RunFrames(2);
    EXPECT_EQ(FacebookManager::Instance(), first);
    EXPECT_FALSE(GameObject::FindObjectsOfType<FacebookManager>().size() > 1) << "the second one is gone";
    (void)second;
    EXPECT_EQ(facebook->calls, std::vector<std::string>{"ActivateApp"});
    EXPECT_EQ(log.Count("[FB] Calling FB activation"), 1);
}

TEST_F(SocialSignInTest, TheLogFilterDropsOnlyTheSdksEditorWarningUntilTheSdkIsUp) {
    // The SDK's initialisation is still running while the manager is enabled.
    struct SlowInit : testing_support::FakeFacebookSdk {
        std::function<void()> held;
        void Init(std::function<void()> onInit, std::function<void(bool)>) override {
            held = std::move(onInit);
        }
    };
    auto slow = std::make_shared<SlowInit>();
    slow->editorWarning = "Running In The Editor";
    PlatformServices::UseFacebook(slow);
    MakeFacebookManager();
    testing_support::LogCapture log;
    const std::string warning = "[SDK] You are running in the editor: login is simulated";
    engine::Log::Warning(warning);
    engine::Log::Info("an ordinary line");
    EXPECT_EQ(log.Count(warning), 0);
    EXPECT_EQ(log.Count("an ordinary line"), 1);
    slow->held();
    engine::Log::Warning(warning);
    EXPECT_EQ(log.Count(warning), 1) << "the filter stops with the initialisation";
}

// ---- Apple ---------------------------------------------------------------------------------------

TEST_F(SocialSignInTest, WithoutSignInWithAppleTheQuickLoginOnlyLogs) {
    PlatformServices::UseAppleSignIn(std::make_shared<DesktopAppleSignInSdk>());
    testing_support::LogCapture log;
    AppleSignUpManager* manager = MakeAppleManager();
    manager->AppleQuickLogin();
    RunFrames(3);
    EXPECT_EQ(log.Count("[Apple] Platform not supported"), 1);
    EXPECT_EQ(log.Count("[Apple] Authenticator is null!"), 1);
    EXPECT_TRUE(FlowCalls().empty());
    EXPECT_TRUE(Notices().empty());
}

TEST_F(SocialSignInTest, AFailedQuickLoginLeadsToOneFullLoginThatEndsInTheChooser) {
    testing_support::LogCapture log;
    apple->outcomes = {testing_support::FakeAppleSignInSdk::Error("Unknown", "no credential"),
                       testing_support::FakeAppleSignInSdk::AppleId("apple-ann")};
    AppleSignUpManager* manager = MakeAppleManager();
    manager->AppleQuickLogin();
    ASSERT_TRUE(UntilProfileWindow());
    EXPECT_EQ(apple->calls, (std::vector<std::string>{"QuickLogin", "LoginWithAppleId(name,email)"}));
    EXPECT_EQ(FlowCalls(), (std::vector<std::string>{"CloseSignInAndSignUpPages", "DisplayLoadingSpinner",
                                                     "DisplayProfileWindow"}));
    EXPECT_EQ(KidNames(), (std::vector<std::string>{"Ann", "Cy"}));
    for (const char* line : {"[Apple] Quick login error, trying full login", "[Apple] Credential received",
                             "[Apple] Calling profile data", "[Apple] Should display profile window"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    ExpectNoSecretsIn(log);
}

TEST_F(SocialSignInTest, AFullLoginErrorGivesTwoNotices) {
    apple->outcomes = {testing_support::FakeAppleSignInSdk::Error("Canceled", "The user canceled."),
                       testing_support::FakeAppleSignInSdk::Error("Canceled", "The user canceled.")};
    MakeAppleManager()->AppleQuickLogin();
    RunFrames(5);
    EXPECT_EQ(Notices().size(), 2u);
    EXPECT_TRUE(FlowCalls().empty());
}

TEST_F(SocialSignInTest, QuickLoginCredentialsOfOtherKindsAndBadTokensExchangeNothing) {
    const std::vector<marivel::AppleCredential> credentials = {
        testing_support::FakeAppleSignInSdk::Password(),
        testing_support::FakeAppleSignInSdk::AppleId(std::string("\xff\xfe bad", 6)),
    };
    AppleSignUpManager* manager = MakeAppleManager();
    testing_support::LogCapture log;
    for (const auto& credential : credentials) {
        apple->outcomes = {credential};
        manager->AppleQuickLogin();
        RunFrames(5);
    }
    EXPECT_EQ(TokenExchanges(), 0);
    EXPECT_EQ(Notices().size(), 1u) << "the token that is not UTF-8 gives an error notice";
    EXPECT_FALSE(UserDataManager::HasAccount());
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("bad"), std::string::npos) << line.text;
    }
}

TEST_F(SocialSignInTest, ARevocationSignsOutOnlyAfterAnAppleLoginOfThisRun) {
    AppleSignUpManager* manager = MakeAppleManager();
    // Signed in by e-mail: a revocation before any Apple login changes nothing.
    ASSERT_TRUE(Await(ApiManager::SignInWithEmailBasedAccount("ann@example.test", "pw")));
    ASSERT_TRUE(UserDataManager::HasAccount());
    apple->Revoke();
    EXPECT_TRUE(UserDataManager::HasAccount());

    UserDataManager::LogOutOfAccount();
    apple->outcomes = {testing_support::FakeAppleSignInSdk::AppleId("apple-ann")};
    manager->AppleQuickLogin();
    ASSERT_TRUE(UntilProfileWindow());
    ASSERT_TRUE(UserDataManager::HasAccount());
    apple->Revoke();
    EXPECT_FALSE(UserDataManager::HasAccount());
}

// ---- Log-out button and desktop forms ------------------------------------------------------------

TEST_F(SocialSignInTest, TheLogOutButtonHidesItselfAndSignsOutWhenShown) {
    ASSERT_TRUE(Await(ApiManager::SignInWithEmailBasedAccount("ann@example.test", "pw")));
    auto* object = GameObject::Create("LogoutButton");
    auto* button = object->AddComponent<LogoutButton>();
    EXPECT_FALSE(object->activeSelf());
    button->Click();
    EXPECT_FALSE(UserDataManager::HasAccount());
}

TEST_F(SocialSignInTest, OnTheDesktopFacebookSaysItIsNotAvailable) {
    PlatformServices::UseFacebook(std::make_shared<DesktopFacebookSdk>());
    testing_support::LogCapture log;
    FacebookManager* manager = MakeFacebookManager(false);
    manager->LogIn();
    RunFrames(3);
    EXPECT_EQ(log.Count("[FB] Facebook sign-in is not available on this computer"), 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"app/facebook_signin_unavailable"});
    EXPECT_TRUE(FlowCalls().empty()) << "the method window stays open";
}

} // namespace
