#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticRegistrar.h"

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
        std::fputs(app::Usage(), stdout);
        return 0;
    }

    engine::StaticRegistrar::RunAll();
    engine::SceneManager::Register("Boot", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Boot");

    long frames = cl->frames.value_or(600);
    for (long i = 0; i < frames && !engine::Engine::QuitRequested(); ++i) {
        engine::Engine::Frame(cl->step);
    }
    engine::Engine::Quit();
    engine::Engine::Reset();
    engine::Log::Info("marivel: headless run ended after " + std::to_string(frames) + " frames");
    return 0;
}
