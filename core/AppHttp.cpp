/*
 * Creates the shared HTTP client on first use and adds a single Early-phase polling hook, however
 * often Install is called.
 */
#include "core/AppHttp.h"

#include "engine/core/Engine.h"

namespace marivel {

engine::HttpClient& AppHttp::Client() {
    static engine::HttpClient client;
    return client;
}

void AppHttp::Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, [] { Client().Poll(); });
}

} // namespace marivel
