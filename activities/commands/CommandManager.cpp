#include "activities/commands/CommandManager.h"

#include "engine/core/Log.h"

namespace marivel::commands {

void CommandManager::AddAndRunCommand(std::shared_ptr<Command> command) {
    if (!command) {
        engine::Log::Warning("CommandManager: ignored an empty command");
        return;
    }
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
        // A change that did not happen must not be undone later: take it out again.
        if (!_commands.empty() && _commands.back() == command) {
            _commands.pop_back();
            --_commandIndex;
        }
        throw;
    }
    EventUpdateCommandList.Invoke();
}

void CommandManager::Undo() {
    if (!CanUndo()) {
        engine::Log::Warning("CommandManager: nothing to undo");
        return;
    }
    _commands[static_cast<std::size_t>(_commandIndex)]->Undo();
    --_commandIndex;
    EventUpdateCommandList.Invoke();
}

void CommandManager::Redo() {
    if (!CanRedo()) {
        engine::Log::Warning("CommandManager: nothing to redo");
        return;
    }
    ++_commandIndex;
    _commands[static_cast<std::size_t>(_commandIndex)]->Do();
    EventUpdateCommandList.Invoke();
}

void CommandManager::Dispose() {
    _commands.clear();
    _commandIndex = -1;
}

} // namespace marivel::commands
