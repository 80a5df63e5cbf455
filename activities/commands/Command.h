#pragma once

#include <string>

namespace marivel::commands {

// One undoable change of a child's picture. A command is made with everything it needs to make
// and to take back its change; Do may run again after Undo (redo) and then gives the same result.
class Command {
public:
    virtual ~Command() = default;
    virtual void Do() = 0;
    virtual void Undo() = 0;
    // A one-line description for diagnostics.
    virtual std::string ToString() const { return "Command"; }
};

} // namespace marivel::commands
