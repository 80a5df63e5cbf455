/*
 * Drives one frame as a fixed sequence in which hooks registered per phase alternate with the
 * passes of Lifecycle, Routines and SceneManager. The clock advances first, so everything after it
 * in the frame works with the new time. The hooks, their id counter and the frame and quit flags
 * share one state object.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Hook {
    int id;
    Engine::Phase phase;
    std::function<void()> call;
};

struct EngineState {
    std::vector<Hook> hooks;
    int nextHookId = 1;
    bool inFrame = false;
    bool quitRequested = false;
};

// Built on first use, so a hook can be added even while other static objects are still being set
// up.
EngineState& S() {
    static EngineState state;
    return state;
}

void RunHooks(Engine::Phase phase) {
    // Because of the copy, a hook removed during this run is still called once more, and an added
    // one waits for the next run.
    auto hooks = S().hooks; // hooks may add or remove hooks
    for (auto& hook : hooks) {
        if (hook.phase != phase) {
            continue;
        }
        try {
            hook.call();
        } catch (const std::exception& e) {
            Log::Error(std::string("A frame service failed: ") + e.what());
        }
    }
}

} // namespace

void Engine::Frame(double unscaledSeconds) {
    auto& s = S();
    s.inFrame = true;
    Time::Advance(unscaledSeconds);
    RunHooks(Phase::Input);
    RunHooks(Phase::Early);
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    Routines::RunFramePass();
    Lifecycle::RunTimers();
    RunHooks(Phase::Tweens);
    Lifecycle::RunLateUpdates();
    RunHooks(Phase::Render);
    Routines::RunEndOfFramePass();
    // Destruction comes after rendering and the end-of-frame routines, so both still find objects
    // whose destruction was deferred during this frame.
    Lifecycle::RunDeferredDestruction();
    SceneManager::ProcessPendingLoads();
    Lifecycle::FreeGraveyard();
    RunHooks(Phase::FrameEnd);
    s.inFrame = false;
}

bool Engine::InFrame() {
    return S().inFrame;
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    auto& s = S();
    // Ids count up and are not handed out again, so a stale id cannot remove a later hook.
    int id = s.nextHookId++;
    s.hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    std::erase_if(S().hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::SetPaused(bool paused) {
    Lifecycle::BroadcastPause(paused);
}

void Engine::SetFocused(bool focused) {
    FocusChanged().Invoke(focused);
    Lifecycle::BroadcastFocus(focused);
}

Event<bool>& Engine::FocusChanged() {
    static Event<bool> event;
    return event;
}

void Engine::Quit() {
    Lifecycle::BroadcastQuit();
}

bool Engine::QuitRequested() {
    return S().quitRequested;
}

void Engine::RequestQuit() {
    // Only raises a flag that is read through QuitRequested; components are told by Quit, which
    // leaves the flag alone.
    S().quitRequested = true;
}

void Engine::Reset() {
    Routines::Clear();
    SceneManager::Reset();
    Lifecycle::Clear();
    Lifecycle::FreeGraveyard();
    // Repeated after the teardown, so that a routine started during it does not survive into the
    // next run.
    Routines::Clear();
    Time::Reset();
    S().quitRequested = false;
    S().inFrame = false;
}

} // namespace engine
