/*
 * Supplies the app's console commands and converts their text arguments. A static registrar
 * triggers the registration, and each handler then parses its first argument, calls the
 * localisation or settings service and returns the reply text. A bad argument is thrown as
 * std::invalid_argument, which ConsoleCommand::TryRun turns into the reply.
 */
#include "core/console/ConsoleCommandAdder.h"

#include "core/LocalizationManager.h"
#include "core/console/DeveloperConsole.h"
#include "core/services/IUserSettings.h"
#include "engine/core/StaticRegistrar.h"

#include <charconv>
#include <stdexcept>

namespace marivel {

namespace {

// A member of an enumeration by its exact name or its number.
template <class E> E ParseEnumArgument(const std::vector<std::string>& arguments, const char* what) {
    // Only the first argument is read; further ones are ignored.
    if (arguments.empty() || arguments.front().empty()) {
        throw std::invalid_argument(std::string("expected a ") + what);
    }
    const std::string& text = arguments.front();
    // Names are tried before numbers and must match in case.
    for (const auto& entry : EnumNames(E{})) {
        if (entry.name == text) {
            return entry.value;
        }
    }
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number, so "1x" is refused although parsing it yields 1. The
    // number must also belong to a listed entry, which keeps values outside the enumeration from
    // reaching the cast's result.
    if (error == std::errc() && end == text.data() + text.size()) {
        for (const auto& entry : EnumNames(E{})) {
            if (static_cast<int>(entry.value) == number) {
                return entry.value;
            }
        }
    }
    throw std::invalid_argument("\"" + text + "\" is not a " + what);
}

// The check lets Initialize run again, and lets an earlier command of the same name keep its
// handler.
void AddOnce(const std::string& name, DeveloperConsole::Handler handler) {
    if (!DeveloperConsole::HasCommand(name)) {
        DeveloperConsole::AddConsoleCommand(name, std::move(handler));
    }
}

engine::StaticRegistrar registrar([] { ConsoleCommandAdder::Initialize(); });

} // namespace

void ConsoleCommandAdder::Initialize() {
    AddOnce("SetUILayoutType", [](const std::vector<std::string>& arguments) -> ConsoleResult {
        LocalizationManager::SetUILayoutType(ParseEnumArgument<UILayoutType>(arguments, "UILayoutType"));
        return "Ran successfully.";
    });
    AddOnce("GetUILayoutType", [](const std::vector<std::string>&) -> ConsoleResult {
        auto name = engine::json::NameOfEnum(LocalizationManager::GetUILayoutType());
        // A value without a listed name gives an empty text, not "null".
        return name ? std::string(*name) : std::string();
    });
    AddOnce("SetLanguage", [](const std::vector<std::string>& arguments) -> ConsoleResult {
        Languages language = ParseEnumArgument<Languages>(arguments, "language");
        // Without user data there is no setting to store: the language is switched directly.
        if (Link<IUserSettings>::IsInstalled()) {
            Link<IUserSettings>::Get().SetLanguage(language);
        } else {
            LocalizationManager::SetLanguage(language);
        }
        return "Ran successfully.";
    });
}

} // namespace marivel
