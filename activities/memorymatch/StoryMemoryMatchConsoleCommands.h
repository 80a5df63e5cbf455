#pragma once

#include "core/console/DeveloperConsole.h"

namespace marivel::memorymatch {

// The developer-console commands that exist while a memory match runs: "StartLevel",
// "Win", "ToggleCheatMode" and "PlayEndingSequence", each acting on the scene's first
// memory-match controller.
class StoryMemoryMatchConsoleCommands : public LocalConsoleCommandManager {
public:
    StoryMemoryMatchConsoleCommands() { Initialize(); }

protected:
    void InitializeCommands() override;
};

} // namespace marivel::memorymatch
