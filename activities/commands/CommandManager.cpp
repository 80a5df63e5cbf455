#include "activities/commands/CommandManager.h"

#include "engine/core/Log.h"

namespace marivel::commands {

void CommandManager::AddAndRunCommand(std::shared_ptr<Command> command) {
    if (!command) {
        engine::Log::Warning("CommandManager: ignored an empty command");
        return;
    }
    // Kept until the change has happened: a Do that fails puts the history back as it was,
    // with the redo tail and the oldest command (at the cap) it would have dropped.
    std::vector<std::shared_ptr<Command>> before = _commands;
    int indexBefore = _commandIndex;
    // The redo tail goes, newest first.
    while (static_cast<int>(_commands.size()) - 1 > _commandIndex) {
        _commands.pop_back();
    }
    ++_commandIndex;
    _commands.push_back(command);
    // Every call keeps the cap, so this drops one command at most.
    while (static_cast<int>(_commands.size()) > MaxHistorySize) {
        _commands.erase(_commands.begin());
        --_commandIndex;
    }
    try {
        command->Do();
    } catch (...) {
        _commands = std::move(before);
        _commandIndex = indexBefore;
        throw;
    }
    EventUpdateCommandList.Invoke();
}

void CommandManager::Undo() {
    if (!CanUndo()) {
        engine::Log::Warning("CommandManager: nothing to undo");
        return;
    }
    // A failing Undo leaves the index where it was; the error goes on to the caller.
    _commands[static_cast<std::size_t>(_commandIndex)]->Undo();
    --_commandIndex;
    EventUpdateCommandList.Invoke();
}

void CommandManager::Redo() {
    if (!CanRedo()) {
        engine::Log::Warning("CommandManager: nothing to redo");
        return;
    }
    // The index moves only once the change has been made again.
    _commands[static_cast<std::size_t>(_commandIndex + 1)]->Do();
    ++_commandIndex;
    EventUpdateCommandList.Invoke();
}

void CommandManager::Dispose() {
    _commands.clear();
    _commandIndex = -1;
}

} // namespace marivel::commands
