#pragma once

#include "core/console/DeveloperConsole.h"

namespace marivel::mixup {

// The developer-console commands that exist while a picture mix-up runs: "Restart", "Win" and
// "ToggleCheatMode", each acting on the scene's first mix-up controller.
class StoryMixupConsoleCommands : public LocalConsoleCommandManager {
public:
    StoryMixupConsoleCommands() { Initialize(); }

protected:
    void InitializeCommands() override;
};

} // namespace marivel::mixup
