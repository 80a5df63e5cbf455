#pragma once

#include "activities/commands/Command.h"
#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace marivel::commands {

// The bounded undo and redo history of one activity. `_commandIndex` is the position of the last
// command in effect (-1 when none is); the commands after it are the redo tail. Beyond
// MaxHistorySize commands the oldest is dropped: its change stays in the picture but can no
// longer be undone.
class CommandManager {
public:
    static constexpr int MaxHistorySize = 256;

    // Raised after every add, undo and redo, once the history shows the change.
    engine::Event<> EventUpdateCommandList;

    // Drops the redo tail, records the command, keeps the cap, then runs its Do. A null command
    // is ignored. A Do that throws leaves the history as it was before the call (redo tail and
    // oldest command included) and the error goes on to the caller.
    void AddAndRunCommand(std::shared_ptr<Command> command);
    // Each does nothing when it is not possible (the top bar offers them only when it is). A
    // command that throws leaves the index where it was; the error goes on to the caller.
    void Undo();
    void Redo();
    bool CanUndo() const { return _commandIndex != -1; }
    bool CanRedo() const { return _commandIndex < static_cast<int>(_commands.size()) - 1; }
    // Empties the history.
    void Dispose();

    int CommandIndex() const { return _commandIndex; }
    int Count() const { return static_cast<int>(_commands.size()); }
    const std::vector<std::shared_ptr<Command>>& Commands() const { return _commands; }

private:
    std::vector<std::shared_ptr<Command>> _commands;
    int _commandIndex = -1;
};

} // namespace marivel::commands
