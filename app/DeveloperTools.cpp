/*
 * Install only subscribes; Spawn does the building later, when start-up completes and the
 * global-assets object can be expected to exist.
 */
#include "app/DeveloperTools.h"

#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/console/DebugPanelGesture.h"
#include "core/console/DeveloperConsole.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace app {

namespace {
void Spawn() {
    engine::GameObject* global = marivel::GlobalAssets::Get();
    // A console already there means the gesture was added too, so neither is doubled.
    if (!global || global->GetComponentInChildren<marivel::DeveloperConsole>()) {
        return;
    }
    if (!marivel::PrefabCacher::CreateInstance<marivel::DeveloperConsole>("DeveloperConsole",
                                                                          &global->transform())) {
        engine::Log::Error("The developer console could not be built");
    }
    // Added even when the console could not be built.
    global->AddComponent<marivel::DebugPanelGesture>();
}
} // namespace

// `enabled` is read here, not in Spawn, so it must be set before this call.
void DeveloperTools::Install() {
    if (!enabled) {
        return;
    }
    // One-shot: the subscribers run once, when the first start-up run completes.
    marivel::GameManager::OnStartupComplete().Subscribe(Spawn);
}

} // namespace app
