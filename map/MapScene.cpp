/*
 * Builds the map scene from named templates. Build creates the spawner, the cover, the banner and
 * the map, then hands the map to the spawner. Each template comes from the prefab cache when
 * listed there, otherwise from the resource store.
 */
#include "map/MapScene.h"

#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "map/GlobalMenuMapSpawner.h"

namespace marivel {

engine::GameObject* MapScene::Instantiate(const char* name) {
    if (PrefabCacher::_PrefabsAvailable().Exists(name)) {
        auto* root = PrefabCacher::CreateInstance<engine::Transform>(name, nullptr);
        return root ? &root->gameObject() : nullptr;
    }
    auto& store = engine::ResourceStore::Shared();
    // Checked first so that a missing template is logged by name; callers get null.
    if (!store.HasTemplate(name)) {
        engine::Log::Error(std::string("The map scene's template ") + name + " is missing");
        return nullptr;
    }
    auto made = store.LoadTemplate(name);
    return made ? made->Instantiate(nullptr) : nullptr;
}

namespace {

constexpr const char* StartupCover = "StartupBlack";
constexpr const char* TitleBanner = "TitleScrollMap";

} // namespace

std::vector<std::string> MapScene::Templates() {
    // Keep this list in step with what Build instantiates.
    return {StartupCover, TitleBanner, GlobalMenuMapSpawner::MapTemplate};
}

void MapScene::Build() {
    auto* spawner = engine::GameObject::Create("GlobalMenuMapSpawner")->AddComponent<GlobalMenuMapSpawner>();
    Instantiate(StartupCover);
    Instantiate(TitleBanner);
    if (auto* map = Instantiate(GlobalMenuMapSpawner::MapTemplate)) {
        // Gives the spawner this map to destroy on its first rebuild, so two maps never stand side
        // by side.
        spawner->activeMenuMap = engine::Ref<engine::GameObject>(map);
    }
}

} // namespace marivel
