#pragma once

#include "core/console/ConsoleCommand.h"
#include "engine/core/Component.h"
#include "engine/input/Keyboard.h"

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Button;
class Canvas;
class InputField;
class Text;
} // namespace engine

namespace marivel {

// Raised when a command name is registered twice.
class DuplicateCommandError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A key polled while the console is open, and what its release runs.
struct KeyboardInput {
    engine::Key keyCode;
    std::function<void()> action;
};

// The developer console: the process-wide command table, its line handling
// and, as a scene component, the on-screen window (canvas, input field,
// confirm button, response text). The table and the line handling work
// without the window; every control is optional.
class DeveloperConsole : public engine::Component {
public:
    DeveloperConsole();

    using Handler = std::function<ConsoleResult(const std::vector<std::string>&)>;

    // Adds a command; a present name raises DuplicateCommandError and leaves the table unchanged.
    static const ConsoleCommand& AddConsoleCommand(const std::string& name, Handler handler);
    static void RemoveConsoleCommand(const std::string& name);
    static bool HasCommand(const std::string& name);
    // The names in the table now, in alphabetical order.
    static std::vector<std::string> CommandNames();
    static void ClearCommandsForTests();

    // Runs a submitted line: records it in the history unless it repeats the
    // last entry, splits it at every single blank (empty parts kept), and
    // returns the response: "{name} response: {result}" or "{name} not found.".
    std::string ProcessCommandRequest(const std::string& command);
    // Whether the last line processed failed: no such command, or its handler raised an error
    // (the response text is as the console shows it either way).
    bool LastCommandFailed() const { return _lastCommandFailed; }

    // The window. The console is open exactly while its canvas is shown
    // (without a canvas it keeps the state itself).
    void Toggle();
    void Open();
    // Clears the selection, empties the input field without notification and hides the canvas.
    void Close();
    bool IsActive() const;
    // Runs the input field's text with surrounding white space removed.
    void SubmitCommandRequest();

    // Scene data. Assigning the canvas hides it unless the console is open;
    // assigning the button makes its click submit.
    void SetDisplayCanvas(engine::Canvas* canvas);
    void SetInputField(engine::InputField* field) { _inputField = field; }
    void SetConfirmButton(engine::Button* button);
    void SetResponseText(engine::Text* text) { _responseTextArea = text; }

    // History browsing; each returns the entry to show (also put into the
    // input field without notification), or nothing on an empty history.
    std::optional<std::string> InputPreviousCommandRequest() {
        return LoadRecentCommandById(_currentCommandId - 1);
    }
    std::optional<std::string> InputNextCommandRequest() {
        return LoadRecentCommandById(_currentCommandId + 1);
    }
    std::optional<std::string> LoadRecentCommandById(int id);

    const std::vector<std::string>& RecentCommands() const { return _recentCommands; }
    const std::string& ResponseText() const { return _responseText; }
    const std::vector<KeyboardInput>& KeycodeCommandsWhenActive() const { return _keycodeCommandsWhenActive; }

    // Splits a line at every single blank, keeping empty parts.
    static std::vector<std::string> Split(const std::string& line);

    std::string TypeName() const override { return "DeveloperConsole"; }

protected:
    void Awake() override;
    // Back-quote released toggles; while open, the listed keys run their actions.
    void Update() override;

private:
    engine::Canvas* _displayCanvas = nullptr;
    engine::InputField* _inputField = nullptr;
    engine::Button* _confirmButton = nullptr;
    engine::Text* _responseTextArea = nullptr;
    std::vector<KeyboardInput> _keycodeCommandsWhenActive;
    bool _open = false;
    std::vector<std::string> _recentCommands;
    int _currentCommandId = 0;
    std::string _responseText;
    bool _lastCommandFailed = false;
};

// Commands that exist only while a feature runs: a subclass adds them in
// InitializeCommands (call Initialize from its constructor) and Dispose
// removes them again, in registration order. Destruction disposes too, so a
// feature torn down without its own exit (a scene change) leaves no command
// behind that would refuse the next run's registration.
class LocalConsoleCommandManager {
public:
    virtual ~LocalConsoleCommandManager() { Dispose(); }
    void Dispose();

protected:
    void Initialize() { InitializeCommands(); }
    virtual void InitializeCommands() = 0;
    void AddCommand(const std::string& name, DeveloperConsole::Handler handler);

private:
    std::vector<std::string> _commandNames;
};

} // namespace marivel
