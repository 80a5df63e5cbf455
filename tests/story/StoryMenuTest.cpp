// The in-story menu headless on the virtual clock: the icon sets follow the switches, the
// switches reach "settings.json", the options fly at their delays on the side of each layout
// direction, and Home leaves the story.
#include "accounts/AccountsRegistrar.h"
#include "accounts/UserDataManager.h"
#include "core/PlayerPrefs.h"
#include "core/layout/SelfSpawner.h"
#include "engine/render/Screen.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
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
        names.push_back({"StoryHamburgerMenu",
                         {{UILayoutType::LeftToRight, {"StoryHamburgerMenu"}},
                          {UILayoutType::RightToLeft, {"StoryHamburgerMenuRtl"}}}});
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
    // The menu as "StoryScene" holds it: its left-to-right form under the scene's UI canvas (the
    // same scaler) on a 1280 x 720 screen, in `language`, laid out once its options exist.
    StoryHamburgerMenu* MakeSceneMenu(Languages language) {
        LocalizationManager::Init(language);
        if (!services) {
            Serve();
        }
        window_testing::InstantiateGlobalComponents({"ButtonIconSetManager"});
        engine::Screen::SetSize(1280, 720);
        auto* ui = engine::GameObject::Create("StoryUI");
        ui->AddComponent<engine::Canvas>();
        auto* scaler = ui->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        auto made = engine::ResourceStore::Shared().LoadTemplate("StoryHamburgerMenu");
        EXPECT_TRUE(made);
        if (!made || !made->Instantiate(ui)) {
            return nullptr;
        }
        RunFrames(2); // the menu sets itself up; in Arabic its mirrored form replaces it first
        engine::UiSystem::Layout();
        auto menus = ui->GetComponentsInChildren<StoryHamburgerMenu>();
        EXPECT_EQ(menus.size(), 1u);
        if (menus.size() != 1) {
            return nullptr;
        }
        menus[0]->QuickHide();
        return menus[0];
    }
    static engine::Vec2 ScreenCentre(engine::GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->ScreenCenter();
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

// The menu as the story scene holds it, in each layout direction: the button at its corner, its
// options in a column below it, and each picture at the times of its flight: still in the button
// until its delay has passed, on its way, then at its own place at full size (music first,
// narration 0.05 s later, Home 0.1 s later), and the same back.
struct MenuSide {
    Languages language;
    float buttonX; // the button's centre in screen pixels, on the 1280 x 720 screen
};

class StoryMenuSides : public StoryMenuTest, public testing::WithParamInterface<MenuSide> {};

TEST_P(StoryMenuSides, OptionsFlyOutOfTheButtonAndBackAtTheirDelays) {
    const MenuSide& side = GetParam();
    auto* menu = MakeSceneMenu(side.language);
    ASSERT_NE(menu, nullptr);
    auto options = Options(menu); // Home, narration, music
    for (auto* option : options) {
        ASSERT_NE(option, nullptr);
    }
    // The scene's form is built for left-to-right; in Arabic its mirrored form took its place.
    EXPECT_EQ(menu->gameObject()->GetComponent<SelfSpawner>()->rightToLeft,
              LocalizationManager::IsTextRightToLeft());
    const engine::Vec2 button = ScreenCentre(menu->gameObject());
    EXPECT_NEAR(button.x, side.buttonX, 1.0f);
    EXPECT_NEAR(button.y, 66.7f, 1.0f);
    // The options' own places: under the button, Home on top, then narration, then music.
    float above = button.y;
    for (auto* option : options) {
        const engine::Vec2 place = ScreenCentre(option->gameObject());
        EXPECT_NEAR(place.x, button.x, 1.0f) << option->gameObject()->name();
        EXPECT_GT(place.y, above + 50) << option->gameObject()->name();
        above = place.y;
        EXPECT_FLOAT_EQ(option->_imageTransform->transform().localScale().x, 0.0f);
    }
    std::vector<float> full;
    for (auto* option : options) {
        full.push_back(Away(option));
        EXPECT_GT(full.back(), 50.0f) << "hidden in the button";
    }

    menu->Toggle();
    EXPECT_TRUE(menu->_isShowing);
    // (seconds after the press, option, still in the button, arrived)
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
        if (s.atButton) {
            EXPECT_NEAR(distance, full[s.option], 0.5f);
        } else if (s.arrived) {
            EXPECT_NEAR(distance, 0.0f, 0.5f);
            EXPECT_NEAR(options[s.option]->_imageTransform->transform().localScale().x, 1.0f, 1e-3);
            const engine::Vec2 picture = ScreenCentre(options[s.option]->_imageTransform.Get());
            EXPECT_NEAR(picture.x, side.buttonX, 1.0f) << "on the button's side";
        } else {
            EXPECT_LT(distance, full[s.option] - 0.5f);
        }
    }
    menu->Toggle();
    RunSeconds(0.03);
    EXPECT_NEAR(Away(options[0]), 0.0f, 0.5f);
    EXPECT_GT(Away(options[2]), 0.5f);
    RunSeconds(0.6);
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_NEAR(Away(options[i]), full[i], 0.5f);
        EXPECT_NEAR(options[i]->_imageTransform->transform().localScale().x, 0.0f, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, StoryMenuSides,
                         testing::Values(MenuSide{Languages::_en, 1280 - 66.7f},
                                         MenuSide{Languages::_ar, 66.7f}),
                         [](const testing::TestParamInfo<MenuSide>& info) {
                             return info.param.language == Languages::_ar ? "RightToLeft" : "LeftToRight";
                         });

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
