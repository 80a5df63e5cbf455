#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/DeveloperTools.h"
#include "app/Scenes.h"
#include "app/ScriptConsole.h"
#include "core/DeepLinkManager.h"
#include "core/GlobalAssets.h"
#include "core/console/DeveloperConsole.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/platform/FrontEnd.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = app::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "marivel: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(app::Help(), stdout);
        return 0;
    }
    if (cl->listConsoleCommands) {
        // The table as a run has it once its registrars ran; nothing else starts.
        engine::StaticRegistrar::RunAll();
        app::InstallScriptConsole();
        for (const std::string& name : marivel::DeveloperConsole::CommandNames()) {
            std::printf("%s\n", name.c_str());
        }
        return 0;
    }

    // The operating system's launch address: the deep-link manager handles it when it is made.
    marivel::DeepLinkManager::launchAddress = cl->deepLink;
    app::DeveloperTools::enabled = cl->developer;
    auto paths = app::ResolvePaths(*cl);
    if (std::string missing = app::CheckResources(paths); !missing.empty()) {
        std::fprintf(stderr, "marivel: %s\n", missing.c_str());
        return 2;
    }
    if (std::string problem = app::CheckCommandLinePaths(*cl, paths); !problem.empty()) {
        std::fprintf(stderr, "marivel: %s\n", problem.c_str());
        return 2;
    }
    app::StartServices(paths, cl->headless);

    engine::platform::FrontEndOptions options;
    options.width = cl->width;
    options.height = cl->height;
    options.scriptPath = cl->scriptPath;
    options.screenshotDir = cl->screenshotDir.empty() ? "." : cl->screenshotDir;
    options.step = cl->step;
    // The launch's resume and focus notifications wait for the "GlobalAssets" components (among
    // them the analytics facade, which turns the resume into the start of its uploads).
    options.launchReady = [] { return marivel::GlobalAssets::Get() != nullptr; };
    // The first scene is built once the front end is up, while the worker thread the services
    // started reads its templates.
    options.opened = [] { engine::SceneManager::LoadScene(app::kFirstScene); };
    options.frames = static_cast<int>(cl->frames.value_or(cl->headless && cl->scriptPath.empty() ? 600 : 0));
    int code = cl->headless ? engine::platform::RunHeadless(options) : engine::platform::RunWindow(options);

    app::StopServices();
    engine::Log::Info("marivel: run ended with code " + std::to_string(code));
    return code;
}
