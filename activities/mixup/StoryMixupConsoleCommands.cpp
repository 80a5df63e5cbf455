/*
 * Ties three console commands to methods of the running mix-up controller. Each handler looks the
 * controller up when it is run, not when it is added, and answers with a message if there is none.
 */
#include "activities/mixup/StoryMixupConsoleCommands.h"

#include "activities/mixup/StoryMixupController.h"
#include "engine/core/GameObject.h"

namespace marivel::mixup {

namespace {

// Runs `action` on the scene's first mix-up controller.
DeveloperConsole::Handler OnController(void (*action)(StoryMixupController&)) {
    return [action](const std::vector<std::string>&) -> ConsoleResult {
        auto* controller = engine::GameObject::FindObjectOfType<StoryMixupController>();
        if (!controller) {
            return std::string("No picture mix-up is running.");
        }
        action(*controller);
        return std::string("Ran successfully.");
    };
}

} // namespace

void StoryMixupConsoleCommands::InitializeCommands() {
    // These lambdas capture nothing, so they convert to the plain function pointer OnController
    // takes.
    AddCommand("Restart", OnController([](StoryMixupController& c) { c.Restart(); }));
    AddCommand("Win", OnController([](StoryMixupController& c) { c.Win(); }));
    AddCommand("ToggleCheatMode", OnController([](StoryMixupController& c) { c.ToggleCheatMode(); }));
}

} // namespace marivel::mixup
