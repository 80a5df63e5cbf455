/*
 * Registers a console command that finds the sticker scene's controller and starts its tutorial as
 * a routine on it. The command's text returns once the routine is started, without awaiting its
 * end.
 */
#include "activities/stickers/ConsoleCommandAdder.h"

#include "activities/stickers/StickerStoryTimeController.h"
#include "core/console/DeveloperConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"

#include <stdexcept>

namespace marivel::stickers {

namespace {
ConsoleResult PlayStickerStoryTimeTutorial(const std::vector<std::string>&) {
    auto* controller = engine::GameObject::FindObjectOfType<StickerStoryTimeController>();
    if (!controller) {
        throw std::runtime_error("No sticker scene is open.");
    }
    controller->StartRoutine("PlayTutorial", controller->PlayTutorial());
    return std::string("Ran successfully.");
}

engine::StaticRegistrar registrar([] { ConsoleCommandAdder::Initialize(); });
} // namespace

void ConsoleCommandAdder::Initialize() {
    // The check lets Initialize run more than once without adding the command a second time.
    if (!DeveloperConsole::HasCommand("PlayStickerStoryTimeTutorial")) {
        DeveloperConsole::AddConsoleCommand("PlayStickerStoryTimeTutorial", PlayStickerStoryTimeTutorial);
    }
}

} // namespace marivel::stickers
