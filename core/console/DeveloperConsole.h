#pragma once

#include "core/console/ConsoleCommand.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace marivel {

// Raised when a command name is registered twice.
class DuplicateCommandError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The developer console's process-wide command table and its line handling.
// The on-screen window (canvas, input field, response text) is built on top
// of this; the table works without it.
class DeveloperConsole {
public:
    using Handler = std::function<ConsoleResult(const std::vector<std::string>&)>;

    // Adds a command; a present name raises DuplicateCommandError and leaves the table unchanged.
    static const ConsoleCommand& AddConsoleCommand(const std::string& name, Handler handler);
    static void RemoveConsoleCommand(const std::string& name);
    static bool HasCommand(const std::string& name);
    static void ClearCommandsForTests();

    // Runs a submitted line: records it in the history unless it repeats the
    // last entry, splits it at every single blank (empty parts kept), and
    // returns the response: "{name} response: {result}" or "{name} not found.".
    std::string ProcessCommandRequest(const std::string& command);

    // History browsing; each returns the entry to show, or nothing on an empty history.
    std::optional<std::string> InputPreviousCommandRequest() {
        return LoadRecentCommandById(_currentCommandId - 1);
    }
    std::optional<std::string> InputNextCommandRequest() {
        return LoadRecentCommandById(_currentCommandId + 1);
    }
    std::optional<std::string> LoadRecentCommandById(int id);

    const std::vector<std::string>& RecentCommands() const { return _recentCommands; }
    const std::string& ResponseText() const { return _responseText; }

    // Splits a line at every single blank, keeping empty parts.
    static std::vector<std::string> Split(const std::string& line);

private:
    std::vector<std::string> _recentCommands;
    int _currentCommandId = 0;
    std::string _responseText;
};

// Commands that exist only while a feature runs: a subclass adds them in
// InitializeCommands (call Initialize from its constructor) and Dispose
// removes them again, in registration order.
class LocalConsoleCommandManager {
public:
    virtual ~LocalConsoleCommandManager() = default;
    void Dispose();

protected:
    void Initialize() { InitializeCommands(); }
    virtual void InitializeCommands() = 0;
    void AddCommand(const std::string& name, DeveloperConsole::Handler handler);

private:
    std::vector<std::string> _commandNames;
};

} // namespace marivel
