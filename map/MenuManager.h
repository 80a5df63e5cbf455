#pragma once

#include "core/Singleton.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace marivel {

class ProfileAvatarButton;
struct Challenge;
struct Kid;

// The map's menu layer, on the map template's root: the profile button (or the current kid's
// avatar), the settings and story-downloads buttons, and the collectibles menu with its
// challenges, awards and gems panels. At the first start-up it is also a step: it clears the
// downloaded content when the debug option asked for it and caches the theme music and the 41
// story-icon sprites; on every display of a map it sets up the profile button, plays the theme
// and makes sure the map's layout direction matches the language.
class MenuManager : public Singleton<MenuManager>, public IScheduledStartup {
public:
    static constexpr const char* mapObjectNameLTR = "GlobalMenuMap";
    static constexpr const char* mapObjectNameRTL = "GlobalMenuMapRTL";
    static constexpr const char* ClearDLCCacheKey = "ClearDLCCache";
    static constexpr const char* ThemeTrack = "theme";

    engine::Ref<engine::GameObject> collectiblesMenuRootCanvas;
    engine::Ref<engine::GameObject> collectiblesHeader;
    engine::Ref<engine::GameObject> challengesPanel;
    engine::Ref<engine::GameObject> awardsPanel;
    engine::Ref<engine::GameObject> gemsPanel;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _profileButton;
    engine::Ref<engine::Button> _storyDownloadsButton;
    engine::Ref<ProfileAvatarButton> _profileAvatarButton;

    float Weight() const override { return 0.5f; }
    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void*) override {}

    void StartupEveryTime();
    void SetProfileButton(const Kid* kid);
    void SwitchBackToNoAccountButton() { SetProfileButton(nullptr); }
    void DisplayCorrectMapOrientation();
    static void ClearDLCIfNecessary();

    void OpenChallengesPanel() { SetCollectiblesPanelActive(challengesPanel.Get()); }
    void OpenAwardsPanel() { SetCollectiblesPanelActive(awardsPanel.Get()); }
    void OpenGemsPanel() { SetCollectiblesPanelActive(gemsPanel.Get()); }
    void OpenChallengesPanelToChallenge(const Challenge* c);
    void SetCollectiblesPanelActive(engine::GameObject* panel);
    void SetPanelActive(engine::GameObject* panel);
    void CloseActivePanel();
    void HideCollectiblesPanel();
    void SetCollectiblesHeaderActive(bool active);
    engine::GameObject* ActivePanel() const { return _activePanel.Get(); }

    void OnClickProfileButton();
    void _profileAvatarButton_EventClick(ProfileAvatarButton& button);
    void OnClickSettingsButton();
    void OnClickStoryDownloadsButton();

    void Dispose();

    // Whether all 41 story icon sprites are in the shared sprite cache.
    static bool StoryIconSpritesCached();
    // The sprite names of the 41 story icons, in story order.
    static std::vector<std::string> StoryIconSpriteNames();

    std::string TypeName() const override { return "MenuManager"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine<> InitializationRoutine(engine::Ref<MenuManager> menu);

    engine::Ref<engine::GameObject> _activePanel;
    int avatarSubscription_ = 0;
};

} // namespace marivel
