/*
 * Builds, empties and replaces the active scene by running builder functions kept by name. A
 * request made inside a frame is queued until ProcessPendingLoads carries it out; outside a frame
 * it runs at once, so its operation is already complete when returned. The shared state sits in
 * one SceneState. Old objects are destroyed and freed before the scene they point at is replaced.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <deque>

namespace engine {

namespace {

// Opens Complete() to the code here, while callers hold the operation through its AsyncOperation
// base.
class SceneOperation : public AsyncOperation {
public:
    using AsyncOperation::Complete;
};

struct PendingLoad {
    std::string name;
    bool unload = false;
    std::shared_ptr<SceneOperation> operation;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::deque<PendingLoad> pending;
    Event<Scene&, LoadSceneMode> sceneLoaded;
};

// A function-local static, so it is built on first use whatever the order of static
// initialisation.
SceneState& S() {
    static SceneState state;
    return state;
}

// Walks a copy of the root list, so roots_ may change during the loop.
void DestroyRoots(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        DestroyImmediate(root);
    }
}

// The builder is looked up first, so an unknown name leaves the active scene untouched.
void DoLoad(const std::string& name) {
    auto& s = S();
    auto builder = s.builders.find(name);
    if (builder == s.builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    if (s.active) {
        DestroyRoots(*s.active);
        // Objects destroyed above still point at their scene until freed.
        Lifecycle::FreeGraveyard();
    }
    s.active = std::make_unique<Scene>(name);
    // A std::exception from the builder is logged and whatever it had built stays; sceneLoaded is
    // raised all the same.
    try {
        builder->second(*s.active);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' failed while building: " + e.what());
    }
    // Stopping the exception here lets the caller go on to complete the operation and run the rest
    // of the queue.
    try {
        s.sceneLoaded.Invoke(*s.active, LoadSceneMode::Single);
    } catch (const std::exception& e) {
        Log::Error("A scene-loaded handler of '" + name + "' failed: " + e.what());
    }
}

// Compares with the active scene only; another name, registered or not, just logs a warning.
void DoUnload(const std::string& name) {
    auto& s = S();
    if (s.active && s.active->name() == name) {
        DestroyRoots(*s.active);
    } else {
        Log::Warning("Scene '" + name + "' couldn't be unloaded because it is not loaded");
    }
}

} // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    S().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return S().builders.contains(name);
}

void SceneManager::LoadScene(const std::string& name) {
    LoadSceneAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>();
    if (Engine::InFrame()) {
        S().pending.push_back({name, false, operation});
    } else {
        DoLoad(name);
        // DoLoad returns no result, so completion means the attempt is over, also for an unknown
        // name.
        operation->Complete();
    }
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>();
    if (Engine::InFrame()) {
        S().pending.push_back({name, true, operation});
    } else {
        DoUnload(name);
        operation->Complete();
    }
    return operation;
}

void SceneManager::ProcessPendingLoads() {
    auto& s = S();
    // Takes the queue over before running it, so a request queued by a builder or handler waits
    // for the next call instead of growing the list being walked. Requests run in order: with
    // loads of A and B queued, both are built and B ends up active.
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (auto& load : pending) {
        if (load.unload) {
            DoUnload(load.name);
        } else {
            DoLoad(load.name);
        }
        load.operation->Complete();
    }
}

// Creates an empty scene when there is none. The reference lasts until the next successful load or
// Reset, which destroy the Scene object.
Scene& SceneManager::GetActiveScene() {
    auto& s = S();
    if (!s.active) {
        s.active = std::make_unique<Scene>("Untitled");
    }
    return *s.active;
}

Scene& SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    }
    return *s.persistent;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return S().sceneLoaded;
}

void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    if (s.active) {
        DestroyRoots(*s.active);
    }
    if (s.persistent) {
        DestroyRoots(*s.persistent);
    }
    // Must come before the scenes are reset, because destroyed objects point at their scene until
    // freed.
    Lifecycle::FreeGraveyard();
    s.active.reset();
    s.persistent.reset();
    s.builders.clear();
    s.sceneLoaded.Clear();
}

} // namespace engine
