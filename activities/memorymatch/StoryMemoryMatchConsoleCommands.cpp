/*
 * Binds four console commands to methods of the running memory match. InitializeCommands wraps
 * each action with OnController, which looks up the controller when the command runs and answers
 * with a text result. StartLevel also passes its argument through LevelIndex, which throws on bad
 * input.
 */
#include "activities/memorymatch/StoryMemoryMatchConsoleCommands.h"

#include "activities/memorymatch/StoryMemoryMatchController.h"
#include "engine/core/GameObject.h"

#include <stdexcept>

namespace marivel::memorymatch {

namespace {

using Action = std::function<void(StoryMemoryMatchController&, const std::vector<std::string>&)>;

// Runs `action` on the scene's first memory-match controller.
DeveloperConsole::Handler OnController(Action action) {
    return [action](const std::vector<std::string>& args) -> ConsoleResult {
        // The lookup happens on each call, so a handler never keeps a pointer to a controller that
        // has since been destroyed.
        auto* controller = engine::GameObject::FindObjectOfType<StoryMemoryMatchController>();
        if (!controller) {
            return std::string("No memory match is running.");
        }
        action(*controller, args);
        return std::string("Ran successfully.");
    };
}

// A level index written as a decimal integer: 0, 1 or 2. Anything else is refused before the
// game changes, since a won level without a continuation would leave input off for good.
int LevelIndex(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw std::invalid_argument("StartLevel needs a level index (0, 1 or 2)");
    }
    const std::string& text = args.front();
    std::size_t i = (text.size() > 1 && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // The nine-character limit keeps std::stoi within int, as 999999999 still fits. "+2" skips its
    // sign and gives 2, "-1" passes here but fails the range test below, and a lone "-" is refused
    // because a sign is skipped only when something follows it.
    if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string::npos || text.size() > 9) {
        throw std::invalid_argument("StartLevel: \"" + text + "\" is not a decimal integer");
    }
    int level = std::stoi(text);
    if (level < 0 || level > 2) {
        throw std::out_of_range("StartLevel: the level index must be 0, 1 or 2, not " + text);
    }
    return level;
}

} // namespace

void StoryMemoryMatchConsoleCommands::InitializeCommands() {
    AddCommand("StartLevel",
               OnController([](StoryMemoryMatchController& c, const std::vector<std::string>& args) {
                   c.StartLevel(LevelIndex(args));
               }));
    AddCommand("Win", OnController([](StoryMemoryMatchController& c, const auto&) { c.WinCurrentLevel(); }));
    AddCommand("ToggleCheatMode",
               OnController([](StoryMemoryMatchController& c, const auto&) { c.ToggleCheatMode(); }));
    AddCommand("PlayEndingSequence",
               OnController([](StoryMemoryMatchController& c, const auto&) { c.PlayEndingSequence(); }));
}

} // namespace marivel::memorymatch
