#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace engine {

// The frame loop. Each frame runs, in this order: input, early services
// (network, content), Update, routines, tweens, LateUpdate, render,
// end-of-frame routines, deferred destruction, scene loads. The window front
// end calls Frame with real elapsed time, headless with a fixed virtual step.
class Engine {
public:
    // FrameEnd runs last, after the scene loads and the freeing of destroyed objects.
    enum class Phase { Input, Early, Tweens, Render, FrameEnd };

    // Runs one frame that advances the clock by `unscaledSeconds`.
    static void Frame(double unscaledSeconds);
    static bool InFrame();

    // Services hook themselves into a phase; returns an id for RemovePhaseHook.
    static int AddPhaseHook(Phase phase, std::function<void()> hook);
    static void RemovePhaseHook(int id);

    // Application state changes, forwarded to every awake component.
    static void SetPaused(bool paused);
    // The application gained (true) or lost (false) the input focus; raised by the front ends
    // and by the script commands focus-lost and focus-gained: first FocusChanged, in order of
    // subscription, then every awake component's OnApplicationFocus.
    static void SetFocused(bool focused);
    static Event<bool>& FocusChanged();
    static void Quit();
    static bool QuitRequested();
    static void RequestQuit();

    // Destroys every object, stops every routine and resets the clock, so a
    // test or a second run starts from nothing. Phase hooks are kept.
    static void Reset();
};

} // namespace engine
