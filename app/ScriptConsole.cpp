#include "app/ScriptConsole.h"

#include "core/GameManager.h"
#include "core/IStoryManager.h"
#include "core/console/DeveloperConsole.h"
#include "engine/platform/ScriptPlayer.h"

#include <deque>
#include <memory>
#include <stdexcept>

namespace app {

namespace {

// A story read to its end, as the story player hands it to the app manager: its number, the
// state Complete and no final question. It is no component, so the exit has nothing to dispose.
class FinishedStory : public marivel::IStoryManager {
public:
    explicit FinishedStory(int storyId) : storyId_(storyId) {}
    engine::Event<marivel::IStoryManager&, bool>& EventClosed() override { return closed_; }
    engine::Event<>& StoryContentLoaded() override { return loaded_; }
    int storyId() const override { return storyId_; }
    marivel::StoryState storyState() const override { return marivel::StoryState::Complete; }
    std::string finalQuestionID() const override { return {}; }
    void Dispose() override {}

private:
    int storyId_;
    engine::Event<marivel::IStoryManager&, bool> closed_;
    engine::Event<> loaded_;
};

} // namespace

void InstallScriptConsole() {
    static auto console = std::make_shared<marivel::DeveloperConsole>();
    engine::platform::ScriptPlayer::SetConsole(
        [](const std::string& line) { return console->ProcessCommandRequest(line); });

    // Test hook: a story read to its end, as the story player reports it when
    // the reader passes the last page ("CompleteStory 3"): the whole story exit runs, back to
    // the map, without opening the story's pop-up.
    if (!marivel::DeveloperConsole::HasCommand("CompleteStory")) {
        marivel::DeveloperConsole::AddConsoleCommand(
            "CompleteStory", [](const std::vector<std::string>& args) {
                int storyId = std::stoi(args.at(0));
                if (storyId < 1 || storyId > 41) {
                    throw std::out_of_range("story numbers run from 1 to 41");
                }
                marivel::GameManager* manager = marivel::GameManager::Instance();
                if (!manager) {
                    return marivel::ConsoleResult("No app manager.");
                }
                // The exit keeps a pointer to the story until it ends; each stays for the run.
                static std::deque<FinishedStory> finished;
                manager->ExitStory(finished.emplace_back(storyId), false);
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
