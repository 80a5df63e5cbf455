/*
 * Passes each call on to the listed commands. Undoing backwards lets every command find the
 * picture as its own Do left it.
 */
#include "activities/commands/CommandGroup.h"

namespace marivel::commands {

void CommandGroup::Do() {
    for (const auto& command : _commands) {
        command->Do();
    }
}

void CommandGroup::Undo() {
    for (auto it = _commands.rbegin(); it != _commands.rend(); ++it) {
        (*it)->Undo();
    }
}

std::string CommandGroup::ToString() const {
    std::string text;
    for (const auto& command : _commands) {
        text += command->ToString();
        text += '\n';
    }
    return text;
}

} // namespace marivel::commands
