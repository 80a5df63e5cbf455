#pragma once

#include "activities/commands/Command.h"

#include <memory>
#include <vector>

namespace marivel::commands {

// Several commands taken as one undo step: Do runs them in list order, Undo from the last to the
// first.
class CommandGroup : public Command {
public:
    explicit CommandGroup(std::vector<std::shared_ptr<Command>> commands) : _commands(std::move(commands)) {}

    void Do() override;
    void Undo() override;
    // Each command's text followed by a line break.
    std::string ToString() const override;

    const std::vector<std::shared_ptr<Command>>& Commands() const { return _commands; }

private:
    std::vector<std::shared_ptr<Command>> _commands;
};

} // namespace marivel::commands
