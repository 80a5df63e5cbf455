#include "core/console/DeveloperConsole.h"

#include <algorithm>

namespace marivel {

namespace {
std::map<std::string, ConsoleCommand>& Table() {
    static std::map<std::string, ConsoleCommand> table;
    return table;
}
} // namespace

const ConsoleCommand& DeveloperConsole::AddConsoleCommand(const std::string& name, Handler handler) {
    auto& table = Table();
    if (table.contains(name)) {
        throw DuplicateCommandError("An item with the same key has already been added. Key: " + name);
    }
    return table.emplace(name, ConsoleCommand{name, std::move(handler)}).first->second;
}

void DeveloperConsole::RemoveConsoleCommand(const std::string& name) {
    Table().erase(name);
}

bool DeveloperConsole::HasCommand(const std::string& name) {
    return Table().contains(name);
}

void DeveloperConsole::ClearCommandsForTests() {
    Table().clear();
}

std::vector<std::string> DeveloperConsole::Split(const std::string& line) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        auto blank = line.find(' ', start);
        if (blank == std::string::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
}

std::string DeveloperConsole::ProcessCommandRequest(const std::string& command) {
    if (_recentCommands.empty() || _recentCommands.back() != command) {
        _recentCommands.push_back(command);
        _currentCommandId = static_cast<int>(_recentCommands.size()) - 1;
    }
    auto parts = Split(command);
    std::string name = parts.front();
    std::vector<std::string> arguments(parts.begin() + 1, parts.end());
    auto& table = Table();
    auto found = table.find(name);
    if (found != table.end()) {
        // Copy first: a command may add or remove commands.
        ConsoleCommand run = found->second;
        _responseText = name + " response: " + run.TryRun(arguments);
    } else {
        _responseText = name + " not found.";
    }
    return _responseText;
}

std::optional<std::string> DeveloperConsole::LoadRecentCommandById(int id) {
    if (_recentCommands.empty()) {
        return std::nullopt;
    }
    _currentCommandId = std::clamp(id, 0, static_cast<int>(_recentCommands.size()) - 1);
    return _recentCommands[static_cast<std::size_t>(_currentCommandId)];
}

void LocalConsoleCommandManager::AddCommand(const std::string& name, DeveloperConsole::Handler handler) {
    DeveloperConsole::AddConsoleCommand(name, std::move(handler));
    _commandNames.push_back(name);
}

void LocalConsoleCommandManager::Dispose() {
    for (const auto& name : _commandNames) {
        DeveloperConsole::RemoveConsoleCommand(name);
    }
    _commandNames.clear();
}

} // namespace marivel
