// Takes the screenshots of the docs: plays a headless script whose console
// lines "dialog <language>" show the dialog template in that language.
//
//   marivel_doc_screenshots TEMPLATE.json SCRIPT OUTPUT-FOLDER
//
// Exits with 0 when every command of the script ran, else 1.
#include "DialogShowcase.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/HeadlessScript.h"
#include "engine/platform/ScriptPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TEMPLATE.json SCRIPT OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read the template %s\n", argv[1]);
        return 1;
    }
    std::stringstream templateText;
    templateText << in.rdbuf();
    // Parsed before the engine starts, so a bad script ends the run early with its own message.
    auto script = platform::HeadlessScript::Load(argv[2]);
    if (!script.Ok()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], script.error().c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[3], ec);

    StaticRegistrar::RunAll();
    platform::FrontEndOptions options;
    // Same 16:9 shape as the showcase canvas's 400x225 reference: 640/400 and 360/225 both give
    // 1.6.
    options.width = 640;
    options.height = 360;
    platform::HeadlessRunner runner(options);
    if (!runner.Open()) {
        std::fprintf(stderr, "no software renderer\n");
        return 1;
    }
    DialogShowcase showcase(templateText.str());
    showcase.Open();
    int failures = 0;
    // The handler holds references to showcase and failures, so it must not be called once main's
    // locals are gone.
    platform::ScriptPlayer::SetConsole([&](const std::string& line) -> platform::ScriptPlayer::ConsoleReply {
        std::istringstream words(line);
        std::string command, language;
        words >> command >> language;
        std::string error;
        if (command != "dialog") {
            error = "unknown command \"" + command + "\" (try: dialog en)";
        } else if (showcase.Show(language, error)) {
            return "showing the dialog in " + language;
        }
        // Reached by unknown commands and by a failed Show alike; the error text also goes back as
        // the console's reply.
        ++failures;
        std::fprintf(stderr, "%s\n", error.c_str());
        return error;
    });
    // The handler raises failures during this call. Since C++17 the right side is evaluated first,
    // so those increments are kept in the sum. Only zero or nonzero matters for the exit code.
    failures += runner.RunScript(script.value(), argv[3]);
    // The console is set through a static function, so it is cleared here before the captured
    // locals go away.
    platform::ScriptPlayer::SetConsole(nullptr);
    Engine::Reset();
    return failures == 0 ? 0 : 1;
}
