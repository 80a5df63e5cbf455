#include "app/ScriptConsole.h"

#include "core/GameManager.h"
#include "core/console/DeveloperConsole.h"
#include "engine/platform/ScriptPlayer.h"

#include <memory>
#include <stdexcept>

namespace app {

void InstallScriptConsole() {
    static auto console = std::make_shared<marivel::DeveloperConsole>();
    engine::platform::ScriptPlayer::SetConsole(
        [](const std::string& line) { return console->ProcessCommandRequest(line); });

    // Test hook: a story read to its end, as the story player reports it when
    // the reader passes the last page ("CompleteStory 3").
    if (!marivel::DeveloperConsole::HasCommand("CompleteStory")) {
        marivel::DeveloperConsole::AddConsoleCommand(
            "CompleteStory", [](const std::vector<std::string>& args) {
                int storyId = std::stoi(args.at(0));
                if (storyId < 1 || storyId > 41) {
                    throw std::out_of_range("story numbers run from 1 to 41");
                }
                marivel::GameManager::storyEnded().Invoke(storyId, marivel::StoryState::Complete);
                return marivel::ConsoleResult("Ran successfully.");
            });
    }
    // Test hook: a story's activity started as its pop-up's activity button does ("StartActivity 5").
    if (!marivel::DeveloperConsole::HasCommand("StartActivity")) {
        marivel::DeveloperConsole::AddConsoleCommand(
            "StartActivity", [](const std::vector<std::string>& args) {
                int storyId = std::stoi(args.at(0));
                if (storyId < 1 || storyId > 41) {
                    throw std::out_of_range("story numbers run from 1 to 41");
                }
                marivel::GameManager* manager = marivel::GameManager::Instance();
                if (!manager) {
                    return marivel::ConsoleResult("No app manager.");
                }
                manager->StartActivity(storyId);
                return marivel::ConsoleResult("Ran successfully.");
            });
    }
}

} // namespace app
