/*
 * Registers developer console commands that open windows by hand. The static registrar runs
 * Initialize, which hands each command name and its handler to Add, and Add passes the pair on
 * unless the name is already taken. When a command runs, its handler reads the arguments by
 * position, converts numbers and enum values with the parsers here, and calls the window code. Bad
 * input leaves a handler as an exception, before any window is opened.
 */
#include "core/windows/WindowConsoleCommands.h"

#include "core/WindowManager.h"
#include "core/console/DeveloperConsole.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/core/StaticRegistrar.h"

#include <charconv>
#include <stdexcept>

namespace marivel::windows {

namespace {

// Accepts the text only when from_chars consumes all of it: "12" gives 12, while "12a" stops at
// the "a" and throws. Empty text, a leading plus or space, and values too large for an int throw
// as well.
int ParseInteger(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("\"" + text + "\" is not a whole number");
    }
    return value;
}

// A localisation source by its exact name, or by its number.
LocalizationSource ParseSource(const std::string& text) {
    // Names are tried first, so the text is read as a number only when no name matches.
    for (const auto& entry : EnumNames(LocalizationSource{})) {
        if (entry.name == text) {
            return entry.value;
        }
    }
    int number = ParseInteger(text);
    // The number has to belong to a listed entry, so a value outside the enum is never cast into
    // it.
    for (const auto& entry : EnumNames(LocalizationSource{})) {
        if (static_cast<int>(entry.value) == number) {
            return entry.value;
        }
    }
    throw std::invalid_argument("\"" + text + "\" is not a LocalizationSource");
}

// The first handler under a name stays, which makes a repeated Initialize harmless.
void Add(const std::string& name, DeveloperConsole::Handler handler) {
    if (!DeveloperConsole::HasCommand(name)) {
        DeveloperConsole::AddConsoleCommand(name, std::move(handler));
    }
}

engine::StaticRegistrar registrar([] { ConsoleCommandAdder::Initialize(); });

} // namespace

void ConsoleCommandAdder::Initialize() {
    Add("CreateQuestionWindow", [](const std::vector<std::string>& args) -> ConsoleResult {
        // The id is parsed and both arguments are fetched before the window call; at() throws when
        // one is missing.
        int storyId = ParseInteger(args.at(0));
        WindowManager::CreateQuestionWindow(storyId, args.at(1));
        return "Ran successfully.";
    });
    Add("CreateConfirmationWindow", [](const std::vector<std::string>& args) -> ConsoleResult {
        ConfirmationWindow::Create(args.at(0), args.at(1), args.at(2), args.at(3));
        return "Ran successfully.";
    });
    Add("CreateActivityStartWindow", [](const std::vector<std::string>& args) -> ConsoleResult {
        WindowManager::CreateActivityStartWindow(args.at(0));
        return "Ran successfully.";
    });
    Add("CreateAwardCompleteWindow", [](const std::vector<std::string>& args) -> ConsoleResult {
        LocalizationSource source = ParseSource(args.at(0));
        WindowManager::CreateAwardCompleteWindow(source, args.at(1));
        return "Ran successfully.";
    });
}

} // namespace marivel::windows
