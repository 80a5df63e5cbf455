// Console hook for headless scripts: "ShowStoryCharacters 1" (or 41) shows the
// animated objects of that sample story's animated page from their preview
// template in the catalog, over whatever screen is open, so a script can tap
// them by object path and take pictures of their poses.
#include "core/console/DeveloperConsole.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/Template.h"

#include <stdexcept>
#include <string>

namespace app {

namespace {

engine::StaticRegistrar registrar([] {
    if (marivel::DeveloperConsole::HasCommand("ShowStoryCharacters")) {
        return;
    }
    marivel::DeveloperConsole::AddConsoleCommand(
        "ShowStoryCharacters", [](const std::vector<std::string>& args) {
            const int story = std::stoi(args.at(0));
            if (story != 1 && story != 41) {
                throw std::out_of_range("the sample characters belong to stories 1 and 41");
            }
            const std::string key = "StoryCharactersPreview" + std::to_string(story);
            if (engine::GameObject::Find(key)) {
                return marivel::ConsoleResult("Already shown.");
            }
            auto& catalog = engine::ContentCatalog::Instance();
            auto handle = catalog.LoadTemplate(key);
            handle->WaitForCompletion(10.0);
            engine::Template::Result made = handle->Succeeded()
                                                ? engine::Template::FromJson(handle->Json(), key)
                                                : engine::Template::Result::Failure(handle->Error());
            catalog.Release(handle);
            if (!made.Ok()) {
                return marivel::ConsoleResult("Cannot show " + key + ": " + made.error());
            }
            made.value()->Instantiate();
            return marivel::ConsoleResult("Ran successfully.");
        });
});

} // namespace
} // namespace app
