#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Scenes are builder functions registered by name. Loading one replaces the
// active scene (its objects are destroyed) and keeps the objects marked with
// DontDestroyOnLoad. A load requested during a frame happens at the end of that
// frame; sceneLoaded is raised after every load, the first one included.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    static void LoadScene(const std::string& name);
    // Completes once the scene is loaded (routines can co_await it).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Destroys the scene's objects; the scene stays active but empty.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene& GetActiveScene();
    // The scene of objects that survive loads.
    static Scene& PersistentScene();

    static Event<Scene&, LoadSceneMode>& sceneLoaded();

    // Frame-loop entry: performs loads requested during the frame.
    static void ProcessPendingLoads();
    // Destroys every object of every scene and forgets registrations (fresh engine).
    static void Reset();
};

} // namespace engine
