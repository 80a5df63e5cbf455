#include "app/Scenes.h"

#include "app/DeveloperTools.h"

#include "accounts/AppleSignUpManager.h"
#include "accounts/ServerMessageQueue.h"
#include "accounts/UserDataManager.h"
#include "core/GameManager.h"
#include "core/platform/CloudServicesInitializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "map/MapScene.h"
#include "map/progression/MetaProgression.h"

namespace app {

namespace {

// A scene that is one built-in template: its object tree holds the scene's controller. A
// template that cannot be loaded is logged by the store and leaves the scene empty.
void RegisterTemplateScene(const std::string& sceneName, const std::string& templateName) {
    engine::SceneManager::Register(sceneName, [sceneName, templateName](engine::Scene&) {
        auto scene = engine::ResourceStore::Shared().LoadTemplate(templateName);
        if (!scene || !scene->Instantiate()) {
            engine::Log::Error("The scene \"" + sceneName + "\" could not be built from \"" + templateName +
                               "\"");
        }
    });
}

} // namespace

void RegisterScenes() {
    // The map scene. The app manager comes first: it must exist before any
    // other component registers a start-up step. Later loads of the map find
    // it alive; a second one would remove itself.
    engine::SceneManager::Register(kFirstScene, [](engine::Scene&) {
        if (!marivel::GameManager::Instance()) {
            engine::GameObject::Create("GameManager")->AddComponent<marivel::GameManager>();
            // The server-write queue is a plain service: it joins the start-up
            // list once the app manager has built it.
            marivel::ServerMessageQueue::Install();
            // The REST client hands new tokens and created kids to the user data manager.
            marivel::UserDataManager::InstallServerSteps();
            // The developer tools join the global-assets object once the start-up made it.
            DeveloperTools::Install();
        }
        // The progression model registers its start-up step when first
        // enabled, so it must be an object of the first scene; it lives for the
        // whole run on its own surviving object.
        if (!marivel::MetaProgression::Instance()) {
            auto* progression = engine::GameObject::Create("MetaProgression");
            engine::DontDestroyOnLoad(progression);
            progression->AddComponent<marivel::MetaProgression>();
        }
        // The cloud-services step also registers when first enabled, and lives for the run.
        if (!engine::GameObject::FindObjectOfType<marivel::CloudServicesInitializer>()) {
            auto* cloud = engine::GameObject::Create("CloudServicesInitializer");
            engine::DontDestroyOnLoad(cloud);
            cloud->AddComponent<marivel::CloudServicesInitializer>();
        }
        // The Apple sign-in manager registers its step when first enabled too, and lives for the run.
        if (!marivel::AppleSignUpManager::Instance()) {
            engine::GameObject::Create("AppleSignUpManager")->AddComponent<marivel::AppleSignUpManager>();
        }
        // The map: its spawner, the start-up overlay, the title banner and the map itself.
        marivel::MapScene::Build();
    });

    // The story player's scene: camera, page content, narration panel, page buttons and the
    // story manager.
    RegisterTemplateScene(marivel::GameManager::StorySceneName, "StoryScene");
    // The activities' scenes, one controller each.
    RegisterTemplateScene("StoryMixup", "mixup/StoryMixup");

    // The debug panel's remote-content test scene.
    RegisterTemplateScene("TestScene", "TestScene");
    RegisterTemplateScene("StoryMemoryMatch", "memorymatch/StoryMemoryMatch");
    RegisterTemplateScene("StickerStoryTime", "stickers/StickerStoryTime");
    RegisterTemplateScene("ColorTheStory", "coloring/ColorTheStory");
}

} // namespace app
