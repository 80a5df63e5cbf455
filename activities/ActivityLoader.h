#pragma once

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

#include <exception>
#include <memory>
#include <string>

namespace marivel {

// Loads and starts one kind of activity. The registry keeps one loader per
// key for the whole run, so only one activity is expected to run at a time.
class ActivityLoader {
public:
    virtual ~ActivityLoader() = default;
    // The activity-type key of the story data file that selects this loader.
    virtual std::string GetName() const = 0;
    // The routine that loads the activity's scene and starts its controller.
    virtual engine::Routine<> Load(int storyId) = 0;

    // The story number of the activity loaded last.
    int storyID = 0;

protected:
    // The loader routine of every activity: loads `sceneName` in place of the current scene,
    // finds its first `Controller`, listens for its exit, keeps the story number and runs the
    // controller's Initialize inside this routine. A scene without such a controller, or an
    // Initialize that raises, is logged and the app goes back to the map at the story's
    // pop-up, so the launch never leaves a black screen over a half-built activity.
    template <class Controller> engine::Routine<> LoadActivity(int storyId, std::string sceneName) {
        co_await engine::NextFrame{};
        co_await engine::SceneManager::LoadSceneAsync(sceneName);
        Controller* controller = engine::GameObject::FindObjectOfType<Controller>();
        storyID = storyId;
        if (!controller) {
            engine::Log::Error("The activity scene \"" + sceneName + "\" has no " +
                               Controller::ControllerName + "; back to the map");
            GameManager::GoToMenu(storyId);
            co_return;
        }
        engine::Ref<Controller> alive(controller);
        auto subscription = std::make_shared<typename decltype(controller->EventOnExit)::Id>();
        *subscription = controller->EventOnExit.Subscribe(
            [this, alive, subscription](Controller&) { OnActivityExit(alive, *subscription); });
        std::string failure;
        try {
            co_await controller->Initialize(storyId);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure.empty()) {
            engine::Log::Error(std::string(Controller::ControllerName) + " could not start story " +
                               std::to_string(storyId) + ": " + failure + "; back to the map");
            if (alive) {
                alive->EventOnExit.Unsubscribe(*subscription);
            }
            GameManager::GoToMenu(storyId);
        }
    }

    // The controller's exit: stop listening and go back to the map at the story's pop-up.
    template <class Controller, class Id>
    void OnActivityExit(engine::Ref<Controller> controller, Id subscription) {
        if (controller) {
            controller->EventOnExit.Unsubscribe(subscription);
        }
        GameManager::GoToMenu(storyID);
    }

    // The loader routine of an activity whose scene is not part of the program yet: it logs
    // that and ends, leaving the map in place.
    static engine::Routine<> LoadNotBuilt(ActivityLoader* loader, int storyId, std::string sceneName);
};

} // namespace marivel
