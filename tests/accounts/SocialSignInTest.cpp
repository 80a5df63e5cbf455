// Facebook and Apple sign-in over scripted SDKs, the app's own windows and the fake app server
// (which checks every bearer token), the log-out button, and the desktop forms of both SDKs.
#include "accounts/AppleSignUpManager.h"
#include "accounts/FacebookManager.h"
#include "accounts/LogoutButton.h"
#include "accounts/windows/ChooseProfileWindow.h"
#include "accounts/windows/ProfileSelectionBlock.h"
#include "accounts/windows/SignInWindow.h"
#include "core/platform/DesktopAppleSignInSdk.h"
#include "core/platform/DesktopFacebookSdk.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tests/accounts/windows/AccountWindowFixture.h"
#include "tests/support/FakeAppleSignInSdk.h"
#include "tests/support/FakeFacebookSdk.h"
#include "tests/support/LogCapture.h"

using namespace marivel;
using engine::GameObject;
using Fault = testing_support::FakeRestServer::Fault;

namespace {

// Runs both platform sign-ins from the button or manager call to the window the parent ends up
// seeing. A scripted SDK hands out a result, the manager exchanges its token at the fake app
// server, and the loading window gives way to the kid chooser once the account's kids have
// arrived. The tests then compare windows, notices, SDK calls, server requests and stored user
// data. The fakes must be installed before a manager is made, and the results must be scripted
// before the login that uses them.
class SocialSignInTest : public window_testing::AccountWindowFixture {
protected:
    void SetUp() override {
        AccountWindowFixture::SetUp();
        StartIn(Languages::_en);
        // The chooser and the user data are expected to list the kids in this order, Ann and then
        // Cy.
        rest.AddKid(kEmail, {{"id", 11}, {"name", "Ann"}, {"avatar_id", 1}, {"color_id", 0}});
        rest.AddKid(kEmail, {{"id", 12}, {"name", "Cy"}, {"avatar_id", 2}, {"color_id", 3}});
        // Both platform tokens lead to the same account, so the Facebook and the Apple tests can
        // expect the same user id and the same two kids. A token that isn't linked here, such as
        // "fb-bo", belongs to no account.
        rest.LinkPlatformToken("facebook", "fb-ann", kEmail);
        rest.LinkPlatformToken("apple", "apple-ann", kEmail);
        PlatformServices::UseFacebook(facebook);
        PlatformServices::UseAppleSignIn(apple);
    }

    FacebookManager* MakeFacebookManager(bool logDebug = true) {
        auto* object = GameObject::Create("GlobalAssets");
        // Adding the component already starts the SDK: a test below finds Init and ActivateApp
        // recorded as soon as this helper returns. The logDebug value set on the next line applies
        // from then on.
        auto* manager = object->AddComponent<FacebookManager>();
        manager->logDebug = logDebug;
        return manager;
    }
    AppleSignUpManager* MakeAppleManager() {
        auto* manager = GameObject::Create("AppleSignUpManager")->AddComponent<AppleSignUpManager>();
        // Unlike the Facebook manager, this one is initialised by an explicit call, which has to
        // come before the first login.
        manager->Initialize();
        return manager;
    }
    // Opens the sign-in method window and taps its Facebook button, as a parent does.
    static void TapFacebookInTheSignInWindow() {
        ProfileWindowManager::CreateSignInWindow();
        auto* window = Find<SignInWindow>();
        ASSERT_NE(window, nullptr);
        window->_signInWithFacebookButton->Press();
    }
    // The drawing order of the window the component belongs to.
    static int DrawOrder(engine::Component* window) {
        // A null component or a window without a canvas gives -1. In the comparisons below the
        // notice stands on the greater side, so a notice that was never shown fails the check and
        // doesn't crash the test.
        auto* canvas = window ? window->gameObject()->GetComponent<engine::Canvas>() : nullptr;
        return canvas ? canvas->sortingOrder : -1;
    }
    static void CloseNotices() {
        for (NoticeWindow* notice : GameObject::FindObjectsOfType<NoticeWindow>()) {
            // Destroyed at once and not at the end of the frame, so that a count of notices taken
            // afterwards starts from zero.
            engine::DestroyImmediate(notice->gameObject());
        }
    }
    // The names shown by the open kid chooser, in order.
    static std::vector<std::string> ChooserNames() {
        // With no chooser open the list stays empty, so comparing it with the expected names also
        // proves that the window is there.
        std::vector<std::string> names;
        if (auto* chooser = Find<marivel::ChooseProfileWindow>()) {
            for (const auto& block : chooser->profileBlocks) {
                names.push_back(block->profileName->text);
            }
        }
        return names;
    }
    bool UntilChooser() {
        // Gives false if the chooser doesn't appear in the time RunUntil allows. Callers wrap it
        // in ASSERT_TRUE, as the steps after it use the window or the account.
        return RunUntil([] { return Find<marivel::ChooseProfileWindow>() != nullptr; });
    }
    // Reads the stored user data, not the window, so that a test can tell kids that were merely
    // displayed from kids that were saved.
    static std::vector<std::string> KidNames() {
        std::vector<std::string> names;
        for (const KidPtr& kid : Kids()) {
            names.push_back(kid->name.value_or(""));
        }
        return names;
    }
    int TokenExchanges() {
        int count = 0;
        for (const auto& request : rest.Http().Requests()) {
            // The comparison counts as 0 or 1. One Facebook and one Apple exchange give 2, and an
            // exchange that the server turned down counts as well.
            count += request.path == "/oauth/facebook" || request.path == "/oauth/apple";
        }
        return count;
    }
    std::string AnnsUserId() const { return rest.Account(kEmail)->userId; }
    // Every secret the runs handled: the platform tokens, the SDK's client token, the app
    // server's tokens it gave out and the API's client secret.
    std::vector<std::string> Secrets() {
        std::vector<std::string> secrets = {"fb-ann", "apple-ann", facebook->clientToken, "secret-77"};
        for (const auto& request : rest.Http().Requests()) {
            // Requests without a bearer token are left out. An empty string is found in any text,
            // so a single empty entry would make each log line look like a leak.
            if (auto bearer = testing_support::FakeRestServer::BearerOf(request); !bearer.empty()) {
                secrets.push_back(bearer);
            }
        }
        if (auto account = rest.Account(kEmail); account && !account->refreshToken.empty()) {
            secrets.push_back(account->refreshToken);
        }
        return secrets;
    }
    // Call it after the last step of a run, because the bearer and refresh tokens are collected at
    // this moment. A token first used later would not be looked for. The capture has to start
    // before the manager is made if its start-up lines are to be covered.
    void ExpectNoSecretsIn(const testing_support::LogCapture& log) {
        const auto secrets = Secrets();
        for (const auto& line : log.Lines()) {
            for (const std::string& secret : secrets) {
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            }
        }
    }

    std::shared_ptr<testing_support::FakeFacebookSdk> facebook =
        std::make_shared<testing_support::FakeFacebookSdk>();
    std::shared_ptr<testing_support::FakeAppleSignInSdk> apple =
        std::make_shared<testing_support::FakeAppleSignInSdk>();
};

// ---- Facebook ------------------------------------------------------------------------------------

TEST_F(SocialSignInTest, FacebookSuccessEndsInTheChooserWithTheAccountsKids) {
    testing_support::LogCapture log;
    MakeFacebookManager();
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-ann"));
    TapFacebookInTheSignInWindow();
    // No frame has run since the button was pressed, so the method window must close and the
    // loading window must open within the press itself.
    EXPECT_EQ(Count<SignInWindow>(), 0) << "the method window closes for the loading window";
    EXPECT_EQ(Count<LoadProfilesWindow>(), 1);
    ASSERT_TRUE(UntilChooser());
    EXPECT_EQ(ChooserNames(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 1);
    ASSERT_TRUE(UserDataManager::HasAccount());
    // Both SDKs hand out only a token, so a matching user id shows that the token was exchanged
    // for the right account.
    EXPECT_EQ(Data().account->userId, AnnsUserId());
    EXPECT_EQ(KidNames(), (std::vector<std::string>{"Ann", "Cy"}));
    for (const char* line : {"Calling profile data", "Got user data", "Should display profile window"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    EXPECT_TRUE(Notices().empty());
    ExpectNoSecretsIn(log);
}

TEST_F(SocialSignInTest, ASecondLogInWhileSignedInDoesNothingAndSignOutEndsTheFacebookLogin) {
    testing_support::LogCapture log;
    FacebookManager* manager = MakeFacebookManager();
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-ann"));
    manager->LogIn();
    ASSERT_TRUE(UntilChooser());
    // The first login's chooser is closed by hand. The zero counted further down then means that
    // the second tap opened nothing.
    engine::DestroyImmediate(Find<marivel::ChooseProfileWindow>()->gameObject());

    TapFacebookInTheSignInWindow();
    // A few frames give a wrongly started login or exchange the chance to show up before the
    // counts are taken.
    RunFrames(5);
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 1);
    EXPECT_EQ(TokenExchanges(), 1);
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    EXPECT_EQ(Count<marivel::ChooseProfileWindow>(), 0);
    EXPECT_EQ(log.Count("[FB] Facebook login requested, but user is already logged in"), 1);

    // Signing out ends the SDK's login, so the next parent gets a login of their own.
    int loggedOut = 0;
    // LoggedOut is static and the handler refers to a local counter. It therefore has to be
    // cleared before the test returns, or a later sign-out would write to a variable that no
    // longer exists.
    FacebookManager::LoggedOut.Subscribe([&] { ++loggedOut; });
    UserDataManager::LogOutOfAccount();
    EXPECT_EQ(facebook->Count("LogOut"), 1);
    EXPECT_EQ(loggedOut, 1);
    FacebookManager::LoggedOut.Clear();
    // This token is linked to no account, which doesn't matter here. The test checks only that a
    // second SDK login starts, which would not happen if the SDK still held the first one.
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-bo"));
    manager->LogIn();
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 2);
}

TEST_F(SocialSignInTest, AFacebookCancelOrErrorGivesOneNoticeAndTheWindowStays) {
    // Three ways to end up without a usable token: the parent cancels, the SDK reports an error,
    // or the login succeeds with an empty token. The last has to be caught before the exchange,
    // since the SDK itself reports success.
    const std::vector<std::pair<marivel::FacebookLoginResult, std::string>> cases = {
        {testing_support::FakeFacebookSdk::Cancel(), "app/api_generic_error_message"},
        {testing_support::FakeFacebookSdk::Error("Network down"), "app/api_generic_error_message"},
        {testing_support::FakeFacebookSdk::Token(""), "app/api_generic_error_message"},
    };
    MakeFacebookManager();
    for (const auto& [result, key] : cases) {
        // Names the row in a failure message: the error text if there is one, otherwise "empty
        // token" for a successful login and "cancel" for the rest.
        SCOPED_TRACE(result.error.value_or(result.loggedIn ? "empty token" : "cancel"));
        CloseNotices();
        // A login left over from an earlier row would change the path: the manager reuses a login
        // the SDK still holds and would not ask for the next scripted result.
        facebook->loggedIn = false;
        facebook->results.push_back(result);
        TapFacebookInTheSignInWindow();
        RunFrames(3);
        EXPECT_EQ(Notices(), std::vector<std::string>{key});
        EXPECT_EQ(Count<SignInWindow>(), 1) << "the method window stays open";
        EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
        EXPECT_EQ(TokenExchanges(), 0);
        // Closes the method window, so that the count of one in the next row refers to the window
        // opened by that row.
        ProfileWindowManager::CloseSignInAndSignUpPages();
    }
}

TEST_F(SocialSignInTest, AFacebookLoginKeptAfterAFailedExchangeIsExchangedAgain) {
    FacebookManager* manager = MakeFacebookManager();
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-ann"));
    rest.SetFault("/oauth/facebook", Fault::Drop); // the exchange loses its connection
    manager->LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Notices().empty(); }));
    // The extra frames after the first notice would bring out a second one for the same failure.
    RunFrames(3);
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_FALSE(UserDataManager::HasAccount());
    EXPECT_EQ(Count<LoadProfilesWindow>(), 1) << "the loading window stays after a failed exchange";
    EXPECT_GT(DrawOrder(Find<NoticeWindow>()), DrawOrder(Find<LoadProfilesWindow>()))
        << "the notice is seen and closed above the loading window";
    ASSERT_TRUE(facebook->IsLoggedIn()) << "the SDK keeps the login";

    rest.SetFault("/oauth/facebook", Fault::None);
    CloseNotices();
    // The SDK is logged in but the app has no account, so the manager takes the kept token
    // straight to the exchange. With an account present, the same tap does nothing, as an earlier
    // test shows. Just one login result was scripted, for the first attempt.
    TapFacebookInTheSignInWindow();
    ASSERT_TRUE(UntilChooser());
    EXPECT_EQ(facebook->Count("LogIn(public_profile)"), 1) << "no second Facebook dialog";
    EXPECT_EQ(Data().account->userId, AnnsUserId());
    EXPECT_EQ(ChooserNames(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
}

TEST_F(SocialSignInTest, ASecondFacebookManagerRemovesItselfAndSendsOneActivation) {
    testing_support::LogCapture log;
    facebook->editorWarning = "running in the editor";
    FacebookManager* first = MakeFacebookManager();
    EXPECT_EQ(facebook->calls, (std::vector<std::string>{"Init", "ActivateApp"}));
    EXPECT_EQ(log.Count("[FB] Facebook initialization complete " + facebook->appId), 1);
    // Clears the first manager's calls, so that what follows belongs to the second one alone.
    facebook->calls.clear();
    MakeFacebookManager();
    // Lets the second manager's removal take effect before the objects are counted. It sends an
    // activation but no Init, so the SDK isn't started twice.
    RunFrames(2);
    EXPECT_EQ(FacebookManager::Instance(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<FacebookManager>().size(), 1u) << "the second one is gone";
    EXPECT_EQ(facebook->calls, std::vector<std::string>{"ActivateApp"});
    // The capture has been running since before the first manager, yet the line appears once for
    // two activations. It belongs to the second manager's path; the first activation came as part
    // of the initialisation.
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
    // The capitals differ from those in the logged line on purpose, and the logged line has more
    // text around the phrase. The filter has to find it anywhere in the line, whatever the case of
    // the letters.
    slow->editorWarning = "Running In The Editor";
    PlatformServices::UseFacebook(slow);
    MakeFacebookManager();
    testing_support::LogCapture log;
    const std::string warning = "[SDK] You are running in the editor: login is simulated";
    engine::Log::Warning(warning);
    engine::Log::Info("an ordinary line");
    EXPECT_EQ(log.Count(warning), 0);
    EXPECT_EQ(log.Count("an ordinary line"), 1);
    // Completes the initialisation. The same warning goes out before and after this call, and only
    // the second one may reach the log, which ties the filter's life to the start-up.
    slow->held();
    engine::Log::Warning(warning);
    EXPECT_EQ(log.Count(warning), 1) << "the filter stops with the initialisation";
}

// ---- Apple ---------------------------------------------------------------------------------------

TEST_F(SocialSignInTest, WithoutSignInWithAppleTheQuickLoginOnlyLogs) {
    PlatformServices::UseAppleSignIn(std::make_shared<DesktopAppleSignInSdk>());
    // Started before the manager is made, so that lines written during its initialisation are
    // captured along with those of the login.
    testing_support::LogCapture log;
    AppleSignUpManager* manager = MakeAppleManager();
    manager->AppleQuickLogin();
    RunFrames(3);
    EXPECT_EQ(log.Count("[Apple] Platform not supported"), 1);
    EXPECT_EQ(log.Count("[Apple] Authenticator is null!"), 1);
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(SocialSignInTest, AFailedQuickLoginLeadsToOneFullLoginThatEndsInTheChooser) {
    testing_support::LogCapture log;
    // Outcomes are used up in order: the error answers the quick login, and the Apple id answers
    // the full login that the manager then starts by itself.
    apple->outcomes = {testing_support::FakeAppleSignInSdk::Error("Unknown", "no credential"),
                       testing_support::FakeAppleSignInSdk::AppleId("apple-ann")};
    ProfileWindowManager::CreateSignInWindow();
    AppleSignUpManager* manager = MakeAppleManager();
    manager->AppleQuickLogin();
    // Here the loading window is waited for, unlike in the Facebook test, because two SDK steps
    // come before it.
    ASSERT_TRUE(RunUntil([] { return Count<LoadProfilesWindow>() == 1; }));
    EXPECT_EQ(Count<SignInWindow>(), 0) << "the method window closes for the loading window";
    ASSERT_TRUE(UntilChooser());
    // The exact list rules out a second full login as well as a repeated quick one. The scopes are
    // part of the recorded call, so asking for other data would fail here too.
    EXPECT_EQ(apple->calls, (std::vector<std::string>{"QuickLogin", "LoginWithAppleId(name,email)"}));
    EXPECT_EQ(ChooserNames(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    EXPECT_EQ(Data().account->userId, AnnsUserId());
    for (const char* line : {"[Apple] Quick login error, trying full login", "[Apple] Credential received",
                             "[Apple] Calling profile data", "[Apple] Should display profile window"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    ExpectNoSecretsIn(log);
}

TEST_F(SocialSignInTest, AFullLoginErrorGivesTwoNotices) {
    // The first error answers the quick login and the second answers the full login that follows
    // it. Both steps fail before a token exists, so there is nothing to exchange and no loading
    // window.
    apple->outcomes = {testing_support::FakeAppleSignInSdk::Error("Canceled", "The user canceled."),
                       testing_support::FakeAppleSignInSdk::Error("Canceled", "The user canceled.")};
    MakeAppleManager()->AppleQuickLogin();
    RunFrames(5);
    EXPECT_EQ(Notices().size(), 2u);
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    EXPECT_EQ(TokenExchanges(), 0);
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
    // The count covers both rows. A password credential is passed over without a notice, and the
    // one notice comes from the unreadable token.
    EXPECT_EQ(Notices().size(), 1u) << "the token that is not UTF-8 gives an error notice";
    EXPECT_FALSE(UserDataManager::HasAccount());
    // "bad" is the legible part of the token, so finding it would mean that the token had been
    // written to the log even though it was rejected.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("bad"), std::string::npos) << line.text;
    }
}

TEST_F(SocialSignInTest, ARevocationSignsOutOnlyAfterAnAppleLoginOfThisRun) {
    AppleSignUpManager* manager = MakeAppleManager();
    // Signed in by e-mail: a revocation before any Apple login changes nothing.
    auto signIn = ApiManager::SignInWithEmailBasedAccount(kEmail, kPassword);
    ASSERT_TRUE(RunUntil([&] { return signIn->IsComplete(); }));
    ASSERT_TRUE(UserDataManager::HasAccount());
    // Plays the platform's message that the Apple credential was withdrawn. This account came from
    // an e-mail login, so it has to survive.
    apple->Revoke();
    EXPECT_TRUE(UserDataManager::HasAccount());

    UserDataManager::LogOutOfAccount();
    // The quick login succeeds at once this time, so no full login is needed. The account now
    // rests on the Apple credential, and the second revocation ends it.
    apple->outcomes = {testing_support::FakeAppleSignInSdk::AppleId("apple-ann")};
    manager->AppleQuickLogin();
    ASSERT_TRUE(UntilChooser());
    ASSERT_TRUE(UserDataManager::HasAccount());
    apple->Revoke();
    EXPECT_FALSE(UserDataManager::HasAccount());
}

// ---- Secrets -------------------------------------------------------------------------------------

TEST_F(SocialSignInTest, NoLogLineHoldsAFacebookClientOrAppleToken) {
    testing_support::LogCapture log;
    FacebookManager* manager = MakeFacebookManager(true);
    facebook->results.push_back(testing_support::FakeFacebookSdk::Token("fb-ann"));
    manager->LogIn();
    ASSERT_TRUE(UntilChooser());
    // Included so that the log lines of the picture request are searched for tokens as well.
    manager->GetUserProfileImage();
    UserDataManager::LogOutOfAccount();
    apple->outcomes = {testing_support::FakeAppleSignInSdk::Error("Unknown", "no credential"),
                       testing_support::FakeAppleSignInSdk::AppleId("apple-ann")};
    MakeAppleManager()->AppleQuickLogin();
    // The account is awaited first because this test never closes the chooser of the Facebook run.
    // Waiting for a chooser alone could be satisfied by the old window, before the Apple exchange
    // is done.
    ASSERT_TRUE(RunUntil([] { return UserDataManager::HasAccount(); }));
    ASSERT_TRUE(UntilChooser());
    // Guards against an empty proof: the search for secrets means little unless both tokens really
    // went through an exchange.
    ASSERT_GE(TokenExchanges(), 2);
    EXPECT_TRUE(log.Contains(facebook->appId)) << "the app id may be logged";
    ExpectNoSecretsIn(log);
}

// ---- Log-out button and desktop forms ------------------------------------------------------------

TEST_F(SocialSignInTest, TheLogOutButtonHidesItselfAndSignsOutWhenShown) {
    auto signIn = ApiManager::SignInWithEmailBasedAccount(kEmail, kPassword);
    ASSERT_TRUE(RunUntil([&] { return signIn->IsComplete(); }));
    ASSERT_TRUE(UserDataManager::HasAccount());
    auto* object = GameObject::Create("LogoutButton");
    auto* button = object->AddComponent<LogoutButton>();
    // No frame has run yet, so the button has to hide its object while the component is being
    // added.
    EXPECT_FALSE(object->activeSelf());
    // Click is called directly and works on the hidden object, which lets the test check the
    // sign-out without making the button visible.
    button->Click();
    EXPECT_FALSE(UserDataManager::HasAccount());
}

TEST_F(SocialSignInTest, OnTheDesktopFacebookSaysItIsNotAvailable) {
    PlatformServices::UseFacebook(std::make_shared<DesktopFacebookSdk>());
    testing_support::LogCapture log;
    // With debug logging off, the message about the unavailable sign-in must still be written, so
    // it can't depend on that switch.
    MakeFacebookManager(false);
    TapFacebookInTheSignInWindow();
    RunFrames(3);
    EXPECT_EQ(log.Count("[FB] Facebook sign-in is not available on this computer"), 1);
    // The desktop has its own notice text. The generic error used for cancelled and failed logins
    // would suggest that trying again might help.
    EXPECT_EQ(Notices(), std::vector<std::string>{"app/facebook_signin_unavailable"});
    EXPECT_EQ(Count<SignInWindow>(), 1) << "the method window stays open";
    EXPECT_GT(DrawOrder(Find<NoticeWindow>()), DrawOrder(Find<SignInWindow>())) << "the notice is in front";
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    EXPECT_EQ(TokenExchanges(), 0);
}

} // namespace
