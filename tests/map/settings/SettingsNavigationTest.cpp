/*
 * Walks the settings pages by pressing their buttons and checks which page is open, what the rows
 * show and how the profile row acts with and without an account. One parameterised suite follows a
 * path of presses per case to its last page; the other tests cover repeated presses, the sound
 * switches, the profile row and the window factory. Moves between pages run behind a fade, so
 * tests wait kSwitch seconds before reading the new page. Settings and account live in
 * UserDataManager, outside the page, and are prepared before OpenSettings so that the opened page
 * has to pick them up.
 */
#include "accounts/UserDataManager.h"
#include "core/WindowManager.h"
#include "core/registry/NotBuilt.h"
#include "core/services/IProfileWindows.h"
#include "map/settings/SettingIconButtonWithText.h"
#include "map/settings/SettingsWindow.h"
#include "tests/map/settings/SettingsFixture.h"

#include <fstream>
#include <sstream>

using namespace marivel;

namespace {

struct Arrow {
    const char* name;
    std::vector<std::string> presses; // from the settings page; the last one is the arrow
    std::string target;               // the page it ends on ("" for the map)
};

class SettingsPageGraph : public settings_test::SettingsFixture, public testing::WithParamInterface<Arrow> {};

TEST_P(SettingsPageGraph, EveryArrowIsOneFadeToOnePage) {
    StartApp();
    OpenSettings();
    // Asserted before the walk, because the paths all start with a button of this page.
    ASSERT_EQ(OnlyPage(), "SettingsWindow");
    const auto& presses = GetParam().presses;
    // Stops one short of the end: the earlier presses only lead to the page with the arrow under
    // test. Each needs its move finished, since a press during a move is ignored. AboutBack
    // presses About here and Back below.
    for (std::size_t i = 0; i + 1 < presses.size(); ++i) {
        Press(presses[i]);
        RunSeconds(kSwitch);
    }
    Press(presses.back());
    // Two frames let the fade appear and are far too few for it to end, so it is counted in
    // mid-move.
    RunFrames(2);
    EXPECT_EQ(Fades(), 1u) << "the move goes behind one black fade";
    RunSeconds(kSwitch);
    EXPECT_EQ(Fades(), 0u);
    EXPECT_EQ(OnlyPage(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, SettingsPageGraph,
    testing::Values(
        Arrow{"SettingsToMap", {"SettingsWindow/Home"}, ""},
        Arrow{"SettingsToLanguage", {"SettingsWindow/Rows/LanguageRow"}, "SelectLanguageWindow"},
        Arrow{"SettingsToManage", {"SettingsWindow/Rows/ManageStoriesRow"}, "ManageStoriesWindow"},
        Arrow{"SettingsToAbout", {"SettingsWindow/About"}, "AboutWindow"},
        Arrow{"AboutBack", {"SettingsWindow/About", "AboutWindow/Back"}, "SettingsWindow"},
        Arrow{"AboutToCredits", {"SettingsWindow/About", "AboutWindow/Panel/Credits"}, "CreditsWindow"},
        Arrow{"CreditsBackToAbout",
              {"SettingsWindow/About", "AboutWindow/Panel/Credits", "CreditsWindow/Back"},
              "AboutWindow"},
        Arrow{"LanguageBack",
              {"SettingsWindow/Rows/LanguageRow", "SelectLanguageWindow/Back"},
              "SettingsWindow"},
        Arrow{"ManageBack",
              {"SettingsWindow/Rows/ManageStoriesRow", "ManageStoriesWindow/Back"},
              "SettingsWindow"}),
    [](const testing::TestParamInfo<Arrow>& info) { return std::string(info.param.name); });

class SettingsNavigationTest : public settings_test::SettingsFixture {
protected:
    // A missing row gives a text that matches no icon name, so the comparison fails readably
    // instead of crashing.
    static std::string Icon(const engine::Ref<SettingIconButtonWithText>& row) {
        return row ? row->iconSetName() : std::string("<no row>");
    }
    // Reads the disk at each call, so a check sees what was saved, not what is in memory. A file
    // that can't be opened gives an empty string.
    std::string SettingsFile() {
        std::ifstream in(DataDir() / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// A second press while a move or the entry runs is ignored: two routines would dispose the same
// page twice and leave two pages.
TEST_F(SettingsNavigationTest, OneMoveAtATime) {
    StartApp();
    auto* menu = MenuManager::Instance();
    menu->OnClickSettingsButton();
    // Leaves the first opening still running when the second press comes.
    RunFrames(2);
    menu->OnClickSettingsButton();
    RunSeconds(kSwitch);
    EXPECT_EQ(Pages().size(), 1u);
    Press("SettingsWindow/About");
    RunFrames(2);
    // Both presses land while the move to the about page runs and the settings page's buttons
    // still exist. Neither may change where that move ends.
    Press("SettingsWindow/Home");
    Press("SettingsWindow/Rows/LanguageRow");
    RunSeconds(kSwitch);
    EXPECT_EQ(OnlyPage(), "AboutWindow");
    // Once the move is over the next press counts.
    Press("AboutWindow/Back");
    RunSeconds(kSwitch);
    EXPECT_EQ(OnlyPage(), "SettingsWindow");
    // With the page open the settings button does nothing more.
    menu->OnClickSettingsButton();
    RunSeconds(kSwitch);
    EXPECT_EQ(Pages().size(), 1u);
}

TEST_F(SettingsNavigationTest, TheSwitchesAndIconsFollowEveryPress) {
    StartApp();
    // Both are off before the page opens, so its first icons have to come from the stored state,
    // and the loop's first presses turn them on.
    UserDataManager::SetNarrationEnabled(false);
    UserDataManager::SetBackgroundMusicEnabled(false);
    OpenSettings();
    auto* page = SettingsWindow::Instance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Icon(page->profileButton), "Profile");
    EXPECT_EQ(Icon(page->narrationButton), "SoundOff");
    EXPECT_EQ(Icon(page->backgroundMusicButton), "MusicOff");
    // Each value is the state expected after that round's press: starting from off, the presses
    // give on, off, on.
    for (bool on : {true, false, true}) {
        Press("SettingsWindow/Rows/NarrationRow/Icon");
        EXPECT_EQ(UserDataManager::IsNarrationEnabled(), on);
        EXPECT_EQ(Icon(page->narrationButton), on ? "Sound" : "SoundOff");
        Press("SettingsWindow/Rows/MusicRow/Icon");
        EXPECT_EQ(UserDataManager::IsBackgroundMusicEnabled(), on);
        EXPECT_EQ(Icon(page->backgroundMusicButton), on ? "Music" : "MusicOff");
        // The file holds the music setting inverted: music on is saved as music_mute false. No
        // frame runs after the press, so the save has to happen within it.
        EXPECT_NE(SettingsFile().find(on ? "\"music_mute\":false" : "\"music_mute\":true"), std::string::npos)
            << SettingsFile();
    }
    // A change made elsewhere shows too, and a gone page stops listening.
    UserDataManager::SetBackgroundMusicEnabled(false);
    // No frame has run since the change, so the page must update its icon within the setter's
    // call.
    EXPECT_EQ(Icon(page->backgroundMusicButton), "MusicOff");
    Press("SettingsWindow/Home");
    RunSeconds(kSwitch);
    // The call itself is the check: a listener left behind by the closed page would run here on an
    // object that is gone.
    UserDataManager::SetBackgroundMusicEnabled(true);
}

TEST_F(SettingsNavigationTest, SigningOutNeedsTheGate) {
    StartApp();
    // Creates the account that the next line dereferences.
    UserDataManager::Instance().OnProfileSecretUpdated({"a", 3600, "r", "bearer"});
    UserDataManager::Data()->account->username = "Parent Ada";
    OpenSettings();
    auto* page = SettingsWindow::Instance();
    ASSERT_NE(page, nullptr);
    auto label = [page] { return page->profileButton->_jsonLocalizer->TextField()->text; };
    RunFrames(2);
    EXPECT_EQ(label(), "Parent Ada");

    Press("SettingsWindow/Rows/ProfileRow/Icon");
    // The press only asks for a gate; the account stays until one of the gate's events is invoked.
    ASSERT_EQ(gate->gates.size(), 1u);
    gate->gates[0]->EventAccessDenied.Invoke();
    RunFrames(2);
    EXPECT_TRUE(UserDataManager::HasAccount()) << "a denied gate changes nothing";
    EXPECT_EQ(label(), "Parent Ada");

    Press("SettingsWindow/Rows/ProfileRow/Icon");
    // The second press makes a new gate instead of reusing the denied one.
    ASSERT_EQ(gate->gates.size(), 2u);
    gate->gates[1]->EventAccessGranted.Invoke();
    RunFrames(3);
    EXPECT_FALSE(UserDataManager::HasAccount());
    EXPECT_EQ(label(),
              LocalizationManager::GetValueDirectly(LocalizationSource::App, "app/sign_in_or_sign_up"));
    EXPECT_EQ(OnlyPage(), "SettingsWindow") << "the page stays open";
}

TEST_F(SettingsNavigationTest, AnAccountWithoutAUserNameShowsAnEmptyLabel) {
    StartApp();
    UserDataManager::Instance().OnProfileSecretUpdated({"a", 3600, "r", "bearer"});
    // The account exists without a name, so the label must stay blank and not fall back to the
    // sign-in text.
    UserDataManager::Data()->account->username.reset();
    OpenSettings();
    RunFrames(2);
    EXPECT_EQ(SettingsWindow::Instance()->profileButton->_jsonLocalizer->TextField()->text, "");
}

TEST_F(SettingsNavigationTest, TheProfileRowWithoutAnAccountLeavesForTheProfileFlow) {
    StartApp();
    Link<IProfileWindows>::Reset(); // the profile flow's link records the call
    OpenSettings();
    Press("SettingsWindow/Rows/ProfileRow/Icon");
    EXPECT_TRUE(NotBuilt::Contains("ProfileWindowManager.OpenProfileStartup()"));
    // There is no account to sign out of, so no gate is asked for. This and the next two checks
    // run with no frame after the press.
    EXPECT_TRUE(gate->gates.empty());
    EXPECT_EQ(Fades(), 0u) << "no fade";
    EXPECT_TRUE(Pages().empty()) << "the page goes at once";
    // Coming back needs the settings button again.
    OpenSettings();
    EXPECT_EQ(OnlyPage(), "SettingsWindow");
}

TEST_F(SettingsNavigationTest, TheFactoryOpensTheSettings) {
    StartApp();
    // Skips the map's settings button, yet must end on the same page after the same wait.
    WindowManager::CreateSettingsWindow();
    RunSeconds(kSwitch);
    EXPECT_EQ(OnlyPage(), "SettingsWindow");
}

} // namespace
