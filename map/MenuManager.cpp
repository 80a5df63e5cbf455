/*
 * Runs the map's menu from the start-up to the swap of a map. Awake registers the menu as a
 * start-up step and connects the buttons; ExecuteInit then clears downloaded content if asked and
 * starts a routine that caches the theme, calls StartupEveryTime and caches the icon sprites. Once
 * the start-up has run, Start calls StartupEveryTime itself. That call can end with this map being
 * replaced, so the routine holds a Ref that may turn null. The panels share _activePanel, and the
 * sprite cache decides whether the downloads window may open.
 */
#include "map/MenuManager.h"

#include "accounts/UserDataManager.h"
#include "accounts/records/Kid.h"
#include "accounts/windows/ProfileAvatarButton.h"
#include "core/GameManager.h"
#include "core/GlobalCoroutine.h"
#include "core/LocalizationManager.h"
#include "core/PlayerPrefs.h"
#include "core/assets/AssetManager.h"
#include "core/config/PlatformManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/services/IProfileWindows.h"
#include "core/sound/SoundController.h"
#include "core/stories/StoryIcon.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "map/GlobalMenuMapSpawner.h"
#include "map/progression/Challenge.h"
#include "map/progression/ChallengeGUIList.h"
#include "map/settings/SettingsWindowManager.h"
#include "map/settings/StoryDownloadManagerWindow.h"

#include <filesystem>
#include <memory>

namespace marivel {

namespace {

constexpr const char* kImportant = "#40e0d0";

// The icon sprites stay in the shared sprite cache for the whole run; this owner is never
// disposed, so nothing removes them.
AssetManager& IconSpriteOwner() {
    static auto* owner = new AssetManager();
    return *owner;
}

// Compares whole path components after links and dots are resolved. With the root /data/app, the
// folder /data/app/cache uses up all of the root's parts and passes; /data/app2 differs at the
// last part and fails, though a plain text prefix test would accept it. The root itself also
// fails, so the data folder cannot be deleted as a whole.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
    std::error_code error;
    auto a = std::filesystem::weakly_canonical(folder, error);
    auto b = std::filesystem::weakly_canonical(root, error);
    if (error) {
        return false;
    }
    auto [rootEnd, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return rootEnd == b.end() && a != b;
}

} // namespace

// The listeners hold a Ref instead of this, so a click that arrives after the menu is gone finds
// null and does nothing.
void MenuManager::Awake() {
    Singleton<MenuManager>::Awake();
    GameManager::RegisterStartup("MenuManager", this);
    engine::Ref<MenuManager> self(this);
    auto bind = [self](const engine::Ref<engine::Button>& button, void (MenuManager::*handler)()) {
        if (auto* b = button.Get()) {
            b->onClick.AddListener([self, handler] {
                if (auto* menu = self.Get()) {
                    (menu->*handler)();
                }
            });
        }
    };
    bind(_settingsButton, &MenuManager::OnClickSettingsButton);
    bind(_profileButton, &MenuManager::OnClickProfileButton);
    bind(_storyDownloadsButton, &MenuManager::OnClickStoryDownloadsButton);
    if (auto* avatar = _profileAvatarButton.Get()) {
        avatarSubscription_ = avatar->EventClick.Subscribe([self](ProfileAvatarButton& button) {
            if (auto* menu = self.Get()) {
                menu->_profileAvatarButton_EventClick(button);
            }
        });
    }
}

// During the first start-up InitializationRoutine makes this call, after the theme is cached; a
// map built later makes it here.
void MenuManager::Start() {
    if (GameManager::startupRan) {
        StartupEveryTime();
    }
}

void MenuManager::OnDestroy() {
    if (auto* avatar = _profileAvatarButton.Get(); avatar && avatarSubscription_) {
        avatar->EventClick.Unsubscribe(avatarSubscription_);
    }
    Dispose();
}

void MenuManager::Dispose() {
    SoundController::StopMusicTrack();
}

void MenuManager::ExecuteInit(void*) {
    // Comes before the routine starts, so the theme and the icons are loaded after the clearing
    // and not from content that is about to be deleted.
    ClearDLCIfNecessary();
    // The routine runs on the process-wide host: the start-up's map is replaced once the run
    // completes, and the theme and the icon sprites must still be cached then.
    GlobalCoroutine::StartNew(InitializationRoutine(engine::Ref<MenuManager>(this)));
}

// Both the caching and StoryIconSpritesCached use this list, so the two agree on what a complete
// set is. The bound is inclusive: stories 1 to 41 give 41 names.
std::vector<std::string> MenuManager::StoryIconSpriteNames() {
    std::vector<std::string> names;
    for (int story = 1; story <= 41; ++story) {
        names.push_back(StoryIcon::IconSpriteName(story));
    }
    return names;
}

// Static and given a Ref, because the menu can be destroyed at either co_await while the routine
// goes on; the sprites are cached even then.
engine::Routine<> MenuManager::InitializationRoutine(engine::Ref<MenuManager> menu) {
    auto& catalog = engine::ContentCatalog::Instance();
    if (catalog.HasKey(ThemeTrack, engine::AssetType::AudioClip)) {
        auto theme = catalog.LoadAudioClip(ThemeTrack);
        // Blocks until the load has ended, so a clip that loaded is in the cache before
        // StartupEveryTime asks for it by name.
        theme->WaitForCompletion();
        if (auto clip = theme->Succeeded() ? theme->Get<engine::AudioClip>() : nullptr) {
            AssetManager::CacheAudioClipDirect(ThemeTrack, clip);
        } else {
            engine::Log::Error(std::string("The theme music did not load: ") + theme->Error());
        }
    } else {
        engine::Log::Error("The content catalog has no theme music \"theme\"");
    }
    co_await engine::NextFrame{};
    if (auto* m = menu.Get()) {
        m->StartupEveryTime();
    }
    std::vector<std::string> names;
    for (auto& name : StoryIconSpriteNames()) {
        if (catalog.HasKey(name, engine::AssetType::Sprite)) {
            names.push_back(name);
        } else {
            engine::Log::Error("The content catalog has no story icon sprite " + name);
        }
    }
    // Names the catalog lacks are no longer in this list. StoryIconSpritesCached still asks for
    // all 41, so the downloads window stays closed while one is absent from the cache.
    co_await IconSpriteOwner().CacheSprites(std::move(names));
}

void MenuManager::ClearDLCIfNecessary() {
    auto& prefs = PlayerPrefs::Get();
    if (!prefs.HasKey(ClearDLCCacheKey)) {
        return;
    }
    auto& catalog = engine::ContentCatalog::Instance();
    catalog.ClearBundleCache();
    catalog.ClearDependencyCache("preload");
    catalog.ClearCatalogs();
    catalog.ClearCatalogCacheFolder();
    // The catalog's own folder goes too, but only when it lies inside the data folder;
    // remove_all removes links found inside it without following them.
    const std::filesystem::path folder = catalog.CacheFolder();
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // existing and is handled.
    if (!folder.empty() && std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        if (IsInside(folder, engine::DataFolder::Current().Root())) {
            std::filesystem::remove_all(folder, error);
            if (error) {
                engine::Log::Error("The content cache folder could not be deleted: " + error.message());
            }
        } else {
            engine::Log::Error("The content cache folder " + folder.string() +
                               " is not inside the data folder; it is left as it is");
        }
    }
    // Dropping the loaded catalogs would leave the run without its remote content: the remote
    // catalog is read again from its address.
    const std::string remote = Platform::PlatformManager::GetContentCatalogPath();
    if (!remote.empty()) {
        catalog.LoadCatalog(remote);
    }
    engine::Log::Info("DLC Cache Cleared.");
    // Comes last, so a run that stops during the clearing leaves the key in place and the next one
    // clears again.
    prefs.DeleteKey(ClearDLCCacheKey);
    prefs.Save();
}

void MenuManager::StartupEveryTime() {
    if (auto* avatar = _profileAvatarButton.Get()) {
        avatar->gameObject()->SetActive(false);
    }
    if (UserDataManager::HasAccount()) {
        SetProfileButton(UserDataManager::CurrentKid());
    } else if (auto* plain = _profileButton.Get()) {
        plain->gameObject()->SetActive(true);
    }
    SoundController::PlayMusicTrack(ThemeTrack);
    // Must stay last, because it can replace the map and destroy this object.
    DisplayCorrectMapOrientation();
}

// Shows one of the two buttons: the avatar for a kid, the plain one for null. Without an avatar
// button it returns early and leaves the plain button as it is.
void MenuManager::SetProfileButton(const Kid* kid) {
    auto* avatar = _profileAvatarButton.Get();
    if (!avatar) {
        return;
    }
    auto* plain = _profileButton.Get();
    if (kid) {
        avatar->gameObject()->SetActive(true);
        if (plain) {
            plain->gameObject()->SetActive(false);
        }
        avatar->SetBackgroundSprite(UserDataManager::GetAvatarBackgroundSpriteById(kid->color_id));
        avatar->SetBadgeSpriteById(kid->avatar_id);
    } else {
        avatar->gameObject()->SetActive(false);
        if (plain) {
            plain->gameObject()->SetActive(true);
        }
    }
}

void MenuManager::DisplayCorrectMapOrientation() {
    const bool rightToLeft = LocalizationManager::IsTextRightToLeft();
    // The search has to be for the longer name: GlobalMenuMap is also part of GlobalMenuMapRTL and
    // would match both maps. Searching instead of testing for equality also accepts a name with
    // something added to it. With right-to-left text on GlobalMenuMap the two flags are true and
    // false, so the map is replaced.
    const bool isRightToLeftMap = gameObject()->name().find(mapObjectNameRTL) != std::string::npos;
    if (rightToLeft == isRightToLeftMap) {
        return;
    }
    // The spawner builds the new map and destroys this one, so it keeps owning the only map.
    if (auto* spawner = GlobalMenuMapSpawner::Current()) {
        spawner->InstantiateMenuMap();
        return;
    }
    PrefabCacher::CreateInstance<engine::Transform>(mapObjectNameLTR, nullptr);
    engine::Destroy(gameObject());
}

// Keeps at most one panel on through _activePanel. The old panel goes off before the new one goes
// on, so opening the panel that is already open leaves it on; in the other order it would end up
// off. Null just closes the current panel.
void MenuManager::SetPanelActive(engine::GameObject* panel) {
    if (auto* active = _activePanel.Get()) {
        active->SetActive(false);
    }
    _activePanel = engine::Ref<engine::GameObject>(panel);
    if (panel) {
        panel->SetActive(true);
    }
}

void MenuManager::SetCollectiblesPanelActive(engine::GameObject* panel) {
    if (auto* root = collectiblesMenuRootCanvas.Get()) {
        root->SetActive(true);
    }
    SetPanelActive(panel);
}

// Null is allowed: the panel then opens without scrolling and the logged id is empty.
void MenuManager::OpenChallengesPanelToChallenge(const Challenge* c) {
    const std::string id = c ? c->id : std::string();
    engine::Log::Info(std::string("<color=") + kImportant + ">OpenChallengesPanelToChallenge got " + id +
                      "</color>");
    SetCollectiblesPanelActive(challengesPanel.Get());
    if (auto* panel = challengesPanel.Get(); c && panel) {
        if (auto* list = panel->GetComponentInChildren<ChallengeGUIList>(true)) {
            list->CalculateIndexToScrollTo(*c);
        }
    }
}

// Leaves the collectibles root on. HideCollectiblesPanel does the reverse: it turns the root off
// but keeps _activePanel, so the next panel opened still turns the old one off.
void MenuManager::CloseActivePanel() {
    if (auto* active = _activePanel.Get()) {
        active->SetActive(false);
    }
    _activePanel = nullptr;
}

void MenuManager::HideCollectiblesPanel() {
    if (auto* root = collectiblesMenuRootCanvas.Get()) {
        root->SetActive(false);
    }
    SetCollectiblesHeaderActive(true);
}

void MenuManager::SetCollectiblesHeaderActive(bool active) {
    if (auto* header = collectiblesHeader.Get()) {
        header->SetActive(active);
    }
}

void MenuManager::OnClickProfileButton() {
    Link<IProfileWindows>::Get().OpenProfileStartup();
}

void MenuManager::_profileAvatarButton_EventClick(ProfileAvatarButton&) {
    OnClickProfileButton();
}

void MenuManager::OnClickSettingsButton() {
    GlobalCoroutine::StartNew(SettingsWindowManager::EnterSettingsMenusInternal());
}

bool MenuManager::StoryIconSpritesCached() {
    const auto& cache = AssetManager::SpritesByName();
    for (const auto& name : StoryIconSpriteNames()) {
        if (!cache.Exists(name)) {
            return false;
        }
    }
    return true;
}

void MenuManager::OnClickStoryDownloadsButton() {
    // The tiles take their icons from the cache, so the window waits until all are there.
    if (!StoryIconSpritesCached()) {
        engine::Log::Warning("The story downloads window opens once the story icons are loaded");
        return;
    }
    // A window that is already open stays, and a second click adds no other.
    if (StoryDownloadManagerWindow::Instance()) {
        return;
    }
    StoryDownloadManagerWindow::Create();
}

} // namespace marivel
