#pragma once

#include "core/windows/Window.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace marivel {

class SettingButtonWithText;
class SettingIconButtonWithText;

// The settings page: the profile, narration and music rows with their icons, the manage-stories
// and language rows, the about and home buttons. The icons follow the user data's change events
// for as long as the page exists.
class SettingsWindow : public Window {
public:
    static constexpr const char* TemplateName = "SettingsWindow";

    engine::Ref<engine::Button> _homeButton;
    engine::Ref<engine::Button> _aboutButton;
    engine::Ref<engine::GameObject> _buttonsContainer;

    engine::Ref<SettingIconButtonWithText> profileButton;
    engine::Ref<SettingIconButtonWithText> narrationButton;
    engine::Ref<SettingIconButtonWithText> backgroundMusicButton;
    engine::Ref<SettingButtonWithText> manageStoriesButton;
    engine::Ref<SettingButtonWithText> languageButton;

    engine::Event<> EventHomeButtonClicked;
    engine::Event<> EventManageStoriesButtonClicked;
    engine::Event<> EventLanguageButtonClicked;
    engine::Event<> EventAboutButtonClicked;

    // The page made at the scene root; null when the template is missing.
    static SettingsWindow* Create();
    // The open page, or null.
    static SettingsWindow* Instance() { return instance_.Get(); }

    void Initialize();
    void SetUserProfileSettings();
    void SetNarrationButtonGraphicToActive(bool active);
    void SetBackgroundMusicButtonGraphicToActive(bool active);

    void OnHomeButtonClicked() { EventHomeButtonClicked.Invoke(); }
    void OnAboutButtonClicked() { EventAboutButtonClicked.Invoke(); }
    void OnProfileButtonClicked();
    void OnNarrationButtonClicked();
    void OnBackgroundMusicButtonClicked();
    void OnManageStoriesButtonClicked() { EventManageStoriesButtonClicked.Invoke(); }
    void OnLanguageButtonClicked() { EventLanguageButtonClicked.Invoke(); }

    void Dispose() override;

    std::string TypeName() const override { return "SettingsWindow"; }

protected:
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe();

    static inline engine::Ref<SettingsWindow> instance_{};
    int narrationSubscription_ = 0;
    int musicSubscription_ = 0;
};

} // namespace marivel
