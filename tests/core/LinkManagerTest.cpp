/*
 * Tests the way from a link title to the system browser: LinkManager looks the title up and hands
 * its address to the browser registered with PlatformServices. Here that browser is a FakeBrowser,
 * and the tests compare its list of opened addresses. A ButtonLink puts a ParentConsentGate
 * between the press and the link, while OpenVersewellWindow goes straight to its page. Browser,
 * platform, gates and link table are all shared state, so the fixture resets them around the
 * tests.
 */
#include "core/links/LinkManager.h"
#include "core/config/EnvironmentConfig.h"
#include "core/config/PlatformManager.h"
#include "core/links/ButtonLink.h"
#include "core/links/OpenVersewellWindow.h"
#include "core/links/ParentConsentGate.h"
#include "core/platform/PlatformServices.h"
#include "core/platform/XdgOpenBrowser.h"
#include "engine/core/GameObject.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

class LinkManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlatformServices::UseBrowser(browser);
        ParentConsentGate::ResetForTests();
        // AddLinksByTitle throws on a title it already has, so links added by one test must be
        // forgotten before the next.
        LinkManager::ResetForTests();
    }
    void TearDown() override {
        // The table of titles ends on an iOS case, so the platform has to be put back for whatever
        // runs next.
        SetPlatform("Android");
        PlatformServices::Reset();
        ParentConsentGate::ResetForTests();
        LinkManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // The name is written before the manager is reset, so that anything the manager works out
    // afterwards rests on the new platform.
    static void SetPlatform(const std::string& platform) {
        EnvironmentConfig::GetEnvironmentHolder().platform = platform;
        Platform::PlatformManager::Reset();
    }
    // The fixture keeps its own handle to read what was opened. Each test gets a new fixture
    // object, and so starts with a new browser.
    std::shared_ptr<testing_support::FakeBrowser> browser = std::make_shared<testing_support::FakeBrowser>();
};

TEST_F(LinkManagerTest, TitlesOpenTheirConfiguredTargetsAndSupportFollowsThePlatform) {
    struct Case {
        std::string platform, title, target;
    };
    // The plain support title follows the platform, while the title ending in _android gives the
    // Android address even on iOS.
    const std::vector<Case> cases{
        {"Android", "email_support_link", "mailto:android-support@marivel.invalid"},
        {"iOS", "email_support_link", "mailto:ios-support@marivel.invalid"},
        {"iOS", "email_support_link_android", "mailto:android-support@marivel.invalid"},
        {"Android", "rate_the_app_link", "https://dazid.marivel.invalid/kids"},
        {"Android", "donate_link", "https://www.marivel.invalid/donate"},
        {"Android", "terms_of_use_link", "https://www.marivel.invalid/terms"},
        {"Android", "privacy_policy_link", "https://www.marivel.invalid/privacy"},
        {"Android", "versewell_link", "https://dazid.marivel.invalid/app"},
        {"iOS", "halvern_link", "https://www.marivel.invalid"},
    };
    for (const auto& c : cases) {
        SetPlatform(c.platform);
        // The check compares the whole list, so it must start empty for each case; a title that
        // opened its target twice would fail.
        browser->opened.clear();
        LinkManager::OpenLinkByTitle(c.title);
        EXPECT_EQ(browser->opened, std::vector<std::string>{c.target}) << c.platform << " " << c.title;
    }
    // The values of utm_source and utm_campaign are left free; only utm_medium is held to a value.
    const std::string& corvane = LinkManager::LinkByTitle("corvane_link");
    for (const char* key : {"utm_source=", "utm_medium=app", "utm_campaign="}) {
        EXPECT_NE(corvane.find(key), std::string::npos) << key;
    }
}

TEST_F(LinkManagerTest, UnknownOrRepeatedTitlesAreErrorsAndOpenNothing) {
    // Titles are matched by letter case: "donate_link" exists, "Donate_link" does not.
    EXPECT_THROW(LinkManager::OpenLinkByTitle("Donate_link"), std::out_of_range);
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_THROW(LinkManager::AddLinksByTitle("donate_link", "https://elsewhere.invalid"),
                 std::invalid_argument);
    LinkManager::AddLinksByTitle("extra_link", "https://extra.invalid");
    EXPECT_EQ(LinkManager::LinkByTitle("extra_link"), "https://extra.invalid");
}

TEST_F(LinkManagerTest, OpenerTakesOnlyWebAndMailAddresses) {
    struct Case {
        std::string url;
        bool openable;
    };
    // Web and mail schemes pass in any letter case. Refused are an address with nothing after the
    // slashes, other schemes, plain paths, text a command would read as an option, and an address
    // containing a line break.
    for (const Case& c :
         {Case{"https://www.marivel.invalid/kids", true}, Case{"http://a.invalid", true},
          Case{"HTTPS://A.INVALID", true}, Case{"mailto:help@marivel.invalid", true}, Case{"https://", false},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"--help", false},
          Case{"", false}, Case{"/usr/bin/xterm", false}, Case{"https://a.invalid/\nrm", false}}) {
        EXPECT_EQ(SystemBrowser::IsOpenableAddress(c.url), c.openable) << c.url;
    }
    // The desktop opener refuses before starting anything.
    testing_support::LogCapture log;
    XdgOpenBrowser opener;
    EXPECT_FALSE(opener.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("Refused to open"));
}

TEST_F(LinkManagerTest, EveryPressOpensAGateAndEachGrantedGateOpensTheLinkOnce) {
    auto* object = engine::GameObject::Create("Donate");
    auto* button = object->AddComponent<engine::Button>();
    auto* link = object->AddComponent<ButtonLink>();
    // Both fields are set before the frame runs, so the link is complete by the time the
    // component's start-up code can read them.
    link->_linkTitle = "donate_link";
    link->_button = engine::Ref<engine::Button>(button);
    RunFrames(1);

    button->Press();
    button->Press();
    // This has to be an ASSERT because both gates are indexed below. Index 1 is used after the
    // first gate was denied, so the test also relies on a denied gate staying in the list.
    ASSERT_EQ(ParentConsentGate::OpenGates().size(), 2u);
    EXPECT_TRUE(browser->opened.empty()) << "nothing opens before an adult answers";
    ParentConsentGate::OpenGates()[0]->EventAccessDenied.Invoke();
    EXPECT_TRUE(browser->opened.empty());
    ParentConsentGate::OpenGates()[1]->EventAccessGranted.Invoke();
    // Comparing the whole list shows that the granted gate opened the link once and that the
    // denied press added nothing.
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://www.marivel.invalid/donate"});
}

TEST_F(LinkManagerTest, ReadingAppOfferOpensItsPageWithoutAGate) {
    auto* window = engine::GameObject::Create("OpenVersewellWindow")->AddComponent<OpenVersewellWindow>();
    window->OpenURL();
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://dazid.marivel.invalid/app"});
    EXPECT_TRUE(ParentConsentGate::OpenGates().empty());
}

} // namespace
