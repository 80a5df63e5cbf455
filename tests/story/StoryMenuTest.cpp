// The in-story menu headless on the virtual clock: the icon sets follow the switches, the
// switches reach "settings.json", the options fly at their delays, and Home leaves the story.
#include "accounts/AccountsRegistrar.h"
#include "accounts/UserDataManager.h"
#include "core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "story/menu/HamburgerMenuOption.h"
#include "story/menu/StoryHamburgerMenu.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/story/StoryFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace marivel;

namespace {

class StoryMenuTest : public story_testing::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        PlayerPrefs::Reset();
        UserDataManager::ResetForTests();
        UserDataManager::Instance().ExecuteInit(nullptr);
        InstallAccountsLinks();
    }
    void TearDown() override {
        UserDataManager::ResetForTests();
        PlayerPrefs::Reset();
        StoryFixture::TearDown();
    }
    std::vector<std::pair<std::string, std::vector<PrefabVariantEntry>>> PrefabNames() override {
        auto names = StoryFixture::PrefabNames();
        names.push_back({"HamburgerMenuOption", {{UILayoutType::Any, {"HamburgerMenuOption"}}}});
        return names;
    }
    // The menu button at (0, 0) and its container, whose three options are placed by hand
    // (a layout group's job in the scene) 150 units apart below it.
    StoryHamburgerMenu* MakeMenu() {
        if (!services) {
            Serve();
        }
        window_testing::InstantiateGlobalComponents({"ButtonIconSetManager"});
        auto* canvas = engine::GameObject::Create("MenuCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* button = engine::GameObject::Create("Menu", canvas);
        button->AddComponent<engine::RectTransform>();
        auto* container = engine::GameObject::Create("Options", button);
        container->AddComponent<engine::RectTransform>();
        button->SetActive(false);
        auto* menu = button->AddComponent<StoryHamburgerMenu>();
        menu->_hamburgerButton = engine::Ref<engine::Button>(button->AddComponent<engine::Button>());
        menu->_popoutButtonsContainer = engine::Ref<engine::GameObject>(container);
        button->SetActive(true);
        RunFrames(1);
        int slot = 1;
        for (auto* option : Options(menu)) {
            EXPECT_NE(option, nullptr);
            if (option) {
                option->transform().setLocalPosition({0, -150.0f * slot++, 0});
            }
        }
        menu->QuickHide();
        return menu;
    }
    static std::vector<HamburgerMenuOption*> Options(StoryHamburgerMenu* menu) {
        return {menu->_homeButton.Get(), menu->_narrationButton.Get(), menu->_backgroundMusicButton.Get()};
    }
    // How far an option's picture is from its own place.
    static float Away(HamburgerMenuOption* option) {
        engine::Vec3 d = option->_imageTransform->transform().position() - option->transform().position();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    std::string SettingsFile() const {
        std::ifstream in(DataDir() / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(StoryMenuTest, TheIconSetsFollowTheSwitchesAndTheSwitchesAreSaved) {
    UserDataManager::SetNarrationEnabled(false);
    auto* menu = MakeMenu();
    ASSERT_EQ(Options(menu).size(), 3u);
    EXPECT_EQ(menu->_homeButton->IconSetName(), "Home");
    EXPECT_EQ(menu->_narrationButton->IconSetName(), "SoundOff");
    EXPECT_EQ(menu->_backgroundMusicButton->IconSetName(), "Music");

    menu->_narrationButton->_button->Press();
    EXPECT_TRUE(UserDataManager::IsNarrationEnabled());
    EXPECT_EQ(menu->_narrationButton->IconSetName(), "Sound");
    EXPECT_NE(SettingsFile().find("\"effects_mute\":false"), std::string::npos) << SettingsFile();

    menu->_backgroundMusicButton->_button->Press();
    EXPECT_FALSE(UserDataManager::IsBackgroundMusicEnabled());
    EXPECT_EQ(menu->_backgroundMusicButton->IconSetName(), "MusicOff");
    EXPECT_NE(SettingsFile().find("\"music_mute\":true"), std::string::npos) << SettingsFile();
    // A switch leaves the menu as it was.
    EXPECT_FALSE(menu->_isShowing);
}

TEST_F(StoryMenuTest, OptionsFlyOutAndBackAtTheirDelaysMusicFirstAndHomeLast) {
    auto* menu = MakeMenu();
    auto options = Options(menu); // Home, narration, music
    for (auto* option : options) {
        EXPECT_FLOAT_EQ(option->_imageTransform->transform().localScale().x, 0.0f);
    }
    menu->Toggle();
    EXPECT_TRUE(menu->_isShowing);
    // (seconds after the press, option, still at the button, arrived)
    struct Sample {
        double at;
        int option;
        bool atButton;
        bool arrived;
    };
    const std::vector<Sample> samples = {
        {0.03, 0, true, false},  {0.03, 1, true, false}, {0.03, 2, false, false}, {0.08, 0, true, false},
        {0.08, 1, false, false}, {0.52, 2, false, true}, {0.52, 1, false, false}, {0.57, 1, false, true},
        {0.57, 0, false, false}, {0.62, 0, false, true}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::to_string(s.at) + " option " + std::to_string(s.option));
        RunSeconds(s.at - now);
        now = s.at;
        const float distance = Away(options[s.option]);
        const float full = 150.0f * (s.option + 1);
        if (s.atButton) {
            EXPECT_NEAR(distance, full, 0.5f);
        } else if (s.arrived) {
            EXPECT_NEAR(distance, 0.0f, 0.5f);
            EXPECT_NEAR(options[s.option]->_imageTransform->transform().localScale().x, 1.0f, 1e-3);
        } else {
            EXPECT_LT(distance, full - 0.5f);
        }
    }
    menu->Toggle();
    RunSeconds(0.03);
    EXPECT_NEAR(Away(options[0]), 0.0f, 0.5f);
    EXPECT_GT(Away(options[2]), 0.5f);
    RunSeconds(0.6);
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_NEAR(Away(options[i]), 150.0f * (i + 1), 0.5f);
        EXPECT_NEAR(options[i]->_imageTransform->transform().localScale().x, 0.0f, 1e-3);
    }
}

TEST_F(StoryMenuTest, HomeLeavesTheStoryWithoutItsPopUpEvenOnTheLastPage) {
    AddStory9();
    Serve();
    OpenStory();
    ASSERT_TRUE(RunUntilLoaded());
    story_->NextPage();
    RunUntilLoaded();
    story_->NextPage();
    RunUntilLoaded();
    ASSERT_EQ(story_->storyState(), StoryState::Complete);
    auto* menu = MakeMenu();
    menu->_homeButton->_button->Press();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_FALSE(closes[0].openStoryTitle);
    EXPECT_EQ(closes[0].state, StoryState::Complete);
}

TEST_F(StoryMenuTest, SwitchingNarrationOnRestartsThePagesNarration) {
    AddStory9();
    Serve();
    MarkNarrationDownloaded();
    UserDataManager::SetNarrationEnabled(false);
    OpenStory();
    ASSERT_TRUE(RunUntilLoaded());
    auto* controller = SoundController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->narrationPlayer().IsPlaying());
    auto* menu = MakeMenu();
    menu->_narrationButton->_button->Press();
    EXPECT_TRUE(controller->narrationPlayer().IsPlaying());
    EXPECT_LT(controller->narrationPlayer().Time(), 0.05);
    menu->_narrationButton->_button->Press();
    RunFrames(1);
    EXPECT_FALSE(controller->narrationPlayer().IsPlaying());
}

} // namespace
