/*
 * Turns typed lines into calls of registered commands. A released key or the confirm button leads
 * to SubmitCommandRequest, which trims the field's text and hands it to ProcessCommandRequest;
 * that records the line, splits it, looks up its first part and stores the response. The command
 * table is shared by the whole process, while the history, the response and the window state
 * belong to each console. LocalConsoleCommandManager registers names in the same table and
 * remembers them so that it can take them out again.
 */
#include "core/console/DeveloperConsole.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace marivel {

namespace {
// The table is created on first use, so a command can be registered during static initialisation,
// whatever order the source files are initialised in. Access to it takes no lock.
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
    // The reference points into a map node, so it stays valid while other commands come and go,
    // until this one is erased or the table is cleared.
    return table.emplace(name, ConsoleCommand{name, std::move(handler)}).first->second;
}

void DeveloperConsole::RemoveConsoleCommand(const std::string& name) {
    Table().erase(name);
}

bool DeveloperConsole::HasCommand(const std::string& name) {
    return Table().contains(name);
}

std::vector<std::string> DeveloperConsole::CommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, command] : Table()) {
        names.push_back(name);
    }
    return names;
}

void DeveloperConsole::ClearCommandsForTests() {
    Table().clear();
}

DeveloperConsole::DeveloperConsole() {
    _keycodeCommandsWhenActive = {
        {engine::Key::Return, [this] { SubmitCommandRequest(); }},
        {engine::Key::KeypadEnter, [this] { SubmitCommandRequest(); }},
        {engine::Key::Up, [this] { InputPreviousCommandRequest(); }},
        {engine::Key::Down, [this] { InputNextCommandRequest(); }},
    };
}

void DeveloperConsole::Awake() {
    if (_displayCanvas) {
        _displayCanvas->setEnabled(false);
    }
    _open = false;
}

void DeveloperConsole::Update() {
    if (engine::Keyboard::GetKeyUp(engine::Key::BackQuote)) {
        Toggle();
    }
    if (!IsActive()) {
        return;
    }
    // Copy: an action may change the console.
    auto inputs = _keycodeCommandsWhenActive;
    for (const auto& input : inputs) {
        if (engine::Keyboard::GetKeyUp(input.keyCode)) {
            input.action();
        }
    }
}

void DeveloperConsole::Toggle() {
    if (IsActive()) {
        Close();
    } else {
        Open();
    }
}

void DeveloperConsole::Open() {
    _open = true;
    if (_displayCanvas) {
        _displayCanvas->setEnabled(true);
    }
    if (_inputField) {
        _inputField->Select();
        _inputField->ActivateInputField();
    }
}

void DeveloperConsole::Close() {
    engine::EventSystem::current().SetSelectedGameObject(nullptr);
    if (_inputField) {
        _inputField->DeactivateInputField();
        _inputField->SetTextWithoutNotify("");
    }
    if (_displayCanvas) {
        _displayCanvas->setEnabled(false);
    }
    _open = false;
}

// The canvas has the last word when there is one: hiding it from elsewhere also counts as closing
// the console, whatever _open says.
bool DeveloperConsole::IsActive() const {
    return _displayCanvas ? _displayCanvas->enabled() : _open;
}

void DeveloperConsole::SubmitCommandRequest() {
    std::string line = _inputField ? _inputField->text() : std::string();
    constexpr const char* kWhite = " \t\r\n\v\f";
    // For "  give 5 " the first kept index is 2 and the last is 7, so 6 characters remain: "give
    // 5". A line of white space only becomes an empty string and is still processed.
    auto first = line.find_first_not_of(kWhite);
    line = first == std::string::npos ? std::string()
                                      : line.substr(first, line.find_last_not_of(kWhite) - first + 1);
    ProcessCommandRequest(line);
}

void DeveloperConsole::SetDisplayCanvas(engine::Canvas* canvas) {
    _displayCanvas = canvas;
    if (_displayCanvas) {
        _displayCanvas->setEnabled(_open);
    }
}

void DeveloperConsole::SetConfirmButton(engine::Button* button) {
    _confirmButton = button;
    if (button) {
        // The button can outlive the console, so the listener checks the life token before it
        // touches this.
        std::weak_ptr<engine::LifeToken> life = Life();
        button->onClick.AddListener([this, life] {
            auto token = life.lock();
            if (token && token->alive) {
                SubmitCommandRequest();
            }
        });
    }
}

// "give  5" with two blanks gives "give", "" and "5". An empty line gives one empty part, so the
// result has at least one element and ProcessCommandRequest can take the front without a check.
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
    // The line is recorded before it runs, so unknown and failing commands are in the history too.
    // A repeat of the last entry leaves both the history and the browsing position as they were.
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
        _responseText = name + " response: " + run.TryRun(arguments, &_lastCommandFailed);
    } else {
        _responseText = name + " not found.";
        _lastCommandFailed = true;
    }
    if (_responseTextArea) {
        _responseTextArea->text = _responseText;
    }
    return _responseText;
}

std::optional<std::string> DeveloperConsole::LoadRecentCommandById(int id) {
    // This test has to come before the clamp, whose upper bound would otherwise be -1, below its
    // lower bound.
    if (_recentCommands.empty()) {
        return std::nullopt;
    }
    // Browsing stops at the ends and does not wrap: with three entries, id -1 becomes 0 and id 3
    // becomes 2.
    _currentCommandId = std::clamp(id, 0, static_cast<int>(_recentCommands.size()) - 1);
    const std::string& entry = _recentCommands[static_cast<std::size_t>(_currentCommandId)];
    if (_inputField) {
        _inputField->SetTextWithoutNotify(entry);
    }
    return entry;
}

void LocalConsoleCommandManager::AddCommand(const std::string& name, DeveloperConsole::Handler handler) {
    // Registration comes first because it throws on a name already taken. The name is then not
    // remembered, and Dispose does not remove a command that someone else added.
    DeveloperConsole::AddConsoleCommand(name, std::move(handler));
    _commandNames.push_back(name);
}

void LocalConsoleCommandManager::Dispose() {
    for (const auto& name : _commandNames) {
        DeveloperConsole::RemoveConsoleCommand(name);
    }
    // With the list emptied, a second Dispose, such as the one in the destructor, removes nothing.
    _commandNames.clear();
}

} // namespace marivel
