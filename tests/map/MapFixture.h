/*
 * Boots the app around a test and takes it down again, so that a test can start it, restart it and
 * look at the map. SetUp boots the engine services and registers the map scene but does not load
 * it; StartApp does that and waits for the start-up to complete. Shutdown undoes a boot and clears
 * the static state, and Restart chains the two over the same data folder. The remaining helpers
 * run frames until a condition holds or find menus, icons and overlays in the scene.
 */
#pragma once

#include "accounts/AccountsRegistrar.h"
#include "accounts/UserDataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PlayerPrefs.h"
#include "core/assets/AssetDecoding.h"
#include "core/assets/AssetManager.h"
#include "core/config/PlatformManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/platform/PlatformServices.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/registry/LinkRegistry.h"
#include "core/registry/NotBuilt.h"
#include "core/sound/SoundController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "map/MapLinks.h"
#include "map/MapScene.h"
#include "map/MenuManager.h"
#include "map/StoryIconDisplay.h"
#include "map/StoryPanelManager.h"
#include "map/progression/MetaProgression.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace map_test {

// The app's map scene over the built sample content: the installed catalog in place, the
// remote one read from the build folder (downloads go into the test's data folder), the real
// user data, progression model and download manager. Each test starts the app itself.
class MapFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base goes first because Boot builds the cache path from DataDir(). The app is not
        // started here, which leaves a test room to write the settings file or set the clock
        // before StartApp.
        EngineFixture::SetUp();
        Boot();
    }
    void TearDown() override {
        Shutdown();
        EngineFixture::TearDown();
        // Restart leaves the clock alone, so a test's time source carries over from run to run and
        // is dropped only here. A source may refer to a test's local variables and must not serve
        // the next test.
        engine::WallClock::SetSource(nullptr);
        engine::WallClock::SetTimeZoneOffset(std::nullopt);
    }
    // A new run of the app over the same data folder (the previous one ends first).
    void Restart() {
        // What the previous run wrote to the data folder is kept, while its statics are cleared.
        // Pointers taken before the call belong to the old run and have to be fetched again.
        Shutdown();
        Boot();
        StartApp();
    }
    void Boot() {
        // Starts from cleared statics even when no Shutdown came before, as in the first boot of a
        // test.
        ResetAll();
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::UiSystem::Install();
        auto& catalog = engine::ContentCatalog::Instance();
        engine::ContentCatalogSettings settings;
        settings.installedCatalog = InstalledCatalog();
        settings.cacheFolder = DataDir() / "ContentCache";
        settings.blockingTimeoutSeconds = 10;
        // The settings and the decoders have to be in place before Initialize, which starts the
        // catalog with them.
        catalog.Configure(settings);
        marivel::RegisterAssetDecoders(catalog);
        // The catalog advances when its Update is called, here once in the early phase of a frame.
        // Without this hook a load or download would wait for frames that never move it on.
        hook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                             [] { engine::ContentCatalog::Instance().Update(); });
        catalog.Initialize();
        marivel::Platform::PlatformManager::SetBundledCatalogPath(Built("remote").string());
        marivel::InstallAccountsLinks();
        marivel::InstallMapLinks();
        engine::SceneManager::Register(marivel::GameManager::MenuSceneName, [](engine::Scene&) {
            // This builder runs at each load of the map scene. The two managers are created only
            // when no instance exists, so a second load keeps their state, while the map itself is
            // built anew and comes last because it relies on them.
            if (!marivel::GameManager::Instance()) {
                engine::GameObject::Create("GameManager")->AddComponent<marivel::GameManager>();
            }
            if (!marivel::MetaProgression::Instance()) {
                auto* holder = engine::GameObject::Create("MetaProgression");
                engine::DontDestroyOnLoad(holder);
                holder->AddComponent<marivel::MetaProgression>();
            }
            marivel::MapScene::Build();
        });
    }
    void Shutdown() {
        // The hook goes first so that no catalog update runs during the rest. The statics are
        // cleared last, after the engine has dropped the objects that may still use them while
        // they are destroyed.
        engine::Engine::RemovePhaseHook(hook_);
        engine::TweenDriver::Uninstall();
        engine::Engine::Reset();
        engine::AudioSystem::Shutdown();
        ResetAll();
    }
    // Clears the singletons and caches that live in statics and therefore outlast the scene. A new
    // singleton used by the map has to be added here, or its state leaks from one test or run into
    // the next.
    static void ResetAll() {
        marivel::GameManager::ResetForTests();
        marivel::MetaProgression::ResetForTests();
        marivel::UserDataManager::ResetForTests();
        marivel::LocalizationManager::ResetForTests();
        marivel::DlcDownloadManager::ResetForTests();
        marivel::PrefabCacher::ResetForTests();
        marivel::SoundController::ResetForTests();
        marivel::AssetManager::ClearCaches();
        marivel::PlayerPrefs::Reset();
        marivel::PlatformServices::Reset();
        marivel::Platform::PlatformManager::Reset();
        marivel::NotBuilt::Clear();
        marivel::LinkRegistry::ResetAll();
    }
    // The catalog installed with the app; a test may give one of its own.
    virtual std::filesystem::path InstalledCatalog() { return Built("builtin"); }
    static std::filesystem::path Built(const std::string& catalog) {
        return std::filesystem::path(MARIVEL_TEST_BINARY_DIR) / "content" / catalog / "catalog.json";
    }
    // The settings file a previous run left: its language.
    void WriteLanguage(const std::string& language) {
        // Call this before StartApp. It replaces the whole file: "_ar" gives {"language":"_ar"}.
        // The text is not escaped, and the temporary stream closes at the end of the statement, so
        // the file is complete when the app reads it.
        std::ofstream(DataDir() / "settings.json") << R"({"language":")" << language << R"("})";
    }
    // Loads the map scene and runs until the start-up has completed and the map is shown.
    void StartApp() {
        engine::SceneManager::LoadScene(marivel::GameManager::MenuSceneName);
        RunUntil([] { return marivel::GameManager::startupRan; });
        RunFrames(3);
    }
    // Runs no frame when the condition already holds, and checks it once more after the last
    // frame. The ASSERT leaves only this helper: after a timeout the failure is recorded but the
    // calling test goes on.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(done());
    }
    static std::vector<marivel::MenuManager*> Menus() {
        return engine::GameObject::FindObjectsOfType<marivel::MenuManager>(true);
    }
    // Returns null without a manager, without its icon root or for a number with no icon. Most
    // callers dereference the result at once, so they must pass a story that is on the map.
    static marivel::StoryIconDisplay* Icon(int story) {
        auto* manager = marivel::StoryPanelManager::Instance();
        if (!manager || !manager->storyNavIcons) {
            return nullptr;
        }
        for (auto* icon : manager->storyNavIcons->GetComponentsInChildren<marivel::StoryIconDisplay>(true)) {
            if (icon->GetStoryIcon() && icon->GetStoryIcon()->storyNumber == story) {
                return icon;
            }
        }
        return nullptr;
    }
    // A missing overlay counts as not shown. The component's enabled state is what is read, not
    // whether its object is active.
    static bool OverlayShown(marivel::StoryIconDisplay& icon) {
        auto* overlay = icon.overlayImageHolder.Get();
        return overlay && overlay->enabled();
    }

    // Handle of the catalog hook from the latest Boot. A second Boot overwrites it, so Shutdown
    // has to come between the two.
    int hook_ = 0;
};

} // namespace map_test
