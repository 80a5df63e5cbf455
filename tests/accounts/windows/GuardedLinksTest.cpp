/*
 * Checks that links out of the app reach the browser only through the parental gate. SetUp swaps
 * in a fake browser that records opened addresses, installs the real gate window and builds a
 * donate button with a ButtonLink. A test presses the button or opens a reference, answers the
 * gate with Answer, and then compares the recorded addresses.
 */
#include "accounts/windows/ParentConsentFormDeniedWindow.h"
#include "accounts/windows/ParentConsentFormWindow.h"
#include "accounts/windows/ParentGateWindowLink.h"
#include "core/DeepLinkManager.h"
#include "core/links/ButtonLink.h"
#include "core/links/LinkManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/WallClock.h"
#include "tests/core/FakePlatformServices.h"
#include "tests/core/windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;

namespace {

// Links that leave the app behind the real parental gate.
class GuardedLinksTest : public window_testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        PlatformServices::UseBrowser(browser);
        PlatformServices::UseAttribution(std::make_shared<testing_support::FakeAttributionSdk>());
        // Must come before the first press, because the link asks for a gate and this call
        // supplies the window behind it.
        InstallParentGateWindow();
        StartIn(Languages::_en);
        auto* object = GameObject::Create("DonateButton");
        // The object stays inactive while the link gets its title and button, so both are set when
        // it is switched on.
        object->SetActive(false);
        auto* button = object->AddComponent<engine::Button>();
        link = object->AddComponent<ButtonLink>();
        link->_linkTitle = "donate_link";
        link->_button = button;
        object->SetActive(true);
    }
    void TearDown() override {
        // Drops the fake browser and attribution service, which would otherwise stay in place for
        // later tests.
        PlatformServices::Reset();
        WindowFixture::TearDown();
    }
    // Answers the oldest open gate: a birth year 30 years back passes, the default fails.
    void Answer(bool pass) {
        auto gates = GameObject::FindObjectsOfType<ParentConsentFormWindow>();
        ASSERT_FALSE(gates.empty());
        // The year list counts down from the current year, so index 30 is a birth year 30 years
        // back. Otherwise the list is left as it opened, and that year is too recent to pass.
        if (pass) {
            gates.front()->_yearDropdown->setValue(30);
        }
        gates.front()->_continueButton->Press();
        // Long enough for a passed gate to finish closing. Without the wait it would still be the
        // oldest gate, and the next Answer would press it again.
        RunSeconds(0.6);
    }
    std::shared_ptr<testing_support::FakeBrowser> browser = std::make_shared<testing_support::FakeBrowser>();
    ButtonLink* link = nullptr;
};

// The second press comes while the denied window is still open. One failed answer must not block
// later tries, and the recorded list must hold exactly one address, so the failed try added
// nothing.
TEST_F(GuardedLinksTest, AFailedGateOpensNothingAndAPassedOneOpensThePageOnce) {
    link->_button->Press();
    Answer(false);
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_EQ(GameObject::FindObjectsOfType<ParentConsentFormDeniedWindow>().size(), 1u);
    link->_button->Press();
    Answer(true);
    EXPECT_EQ(browser->opened, std::vector<std::string>{LinkManager::LinkByTitle("donate_link")});
}

// Presses are not merged: two presses give two independent gates, and passing both opens the page
// twice.
TEST_F(GuardedLinksTest, TwoPressesOpenTwoGatesAndEachPassedGateOpensThePage) {
    link->_button->Press();
    link->_button->Press();
    EXPECT_EQ(GameObject::FindObjectsOfType<ParentConsentFormWindow>().size(), 2u);
    Answer(true);
    Answer(true);
    EXPECT_EQ(browser->opened.size(), 2u);
}

TEST_F(GuardedLinksTest, AVerseReferenceOpensOnTheWebSiteOnceTheGateIsPassed) {
    auto* manager = GameObject::Create("DeepLinks")->AddComponent<DeepLinkManager>();
    manager->OpenDazidReference("dazid/1/1-5");
    // Nothing may reach the browser while the gate is still open.
    EXPECT_TRUE(browser->opened.empty());
    Answer(true);
    // The expected address comes from the manager's own function, so this test covers the gate and
    // not the address format.
    EXPECT_EQ(browser->opened, std::vector<std::string>{DeepLinkManager::WebDazidAddress("dazid/1/1-5")});
}

} // namespace
