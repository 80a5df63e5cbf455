#include "activities/ActivityLoader.h"

#include "engine/core/Log.h"

namespace marivel {

engine::Routine<> ActivityLoader::LoadNotBuilt(ActivityLoader* loader, int storyId, std::string sceneName) {
    co_await engine::NextFrame{};
    loader->storyID = storyId;
    // FIXME: load the scene, find its controller, listen for its exit and run
    // its Initialize once the activity scenes exist.
    engine::Log::Error("The activity scene \"" + sceneName + "\" is not built yet; story " +
                       std::to_string(storyId) + " cannot start its activity");
}

} // namespace marivel
