/*
 * Feeds the tween manager from the frame loop. Install registers RunTweens as a hook of the tweens
 * phase; each run works out the scaled and unscaled time since the previous run and passes both to
 * TweenManager::Update. The hook id and last clock readings share one static DriverState.
 */
#include "engine/tween/TweenDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>

namespace engine {

namespace {

struct DriverState {
    int hookId = -1;
    std::int64_t lastFrame = -1;
    double lastTime = 0.0;
    double lastUnscaledTime = 0.0;
};

DriverState& State() {
    static DriverState state;
    return state;
}

void RunTweens() {
    DriverState& s = State();
    const std::int64_t frame = Time::frameCount();
    const double time = Time::time();
    const double unscaledTime = Time::unscaledTime();
    double dt;
    double unscaledDt;
    // Differences need two consecutive frames and clocks that did not go back: after frame 10,
    // frame 11 qualifies, but frame 13 does not.
    if (s.lastFrame >= 0 && frame == s.lastFrame + 1 && time >= s.lastTime &&
        unscaledTime >= s.lastUnscaledTime) {
        // Differences of the double clock keep the full precision of the
        // virtual step; the float frame times would round every frame.
        dt = time - s.lastTime;
        unscaledDt = unscaledTime - s.lastUnscaledTime;
    } else {
        // First frame, or the clock was reset.
        dt = Time::deltaTime();
        unscaledDt = Time::unscaledDeltaTime();
    }
    s.lastFrame = frame;
    s.lastTime = time;
    s.lastUnscaledTime = unscaledTime;
    TweenManager::Instance().Update(dt, unscaledDt);
}

} // namespace

void TweenDriver::Install() {
    DriverState& s = State();
    if (s.hookId >= 0) {
        return;
    }
    // Init silently ends the tweens the manager already holds, so those created before this call
    // do not survive it.
    TweenManager::Instance().Init();
    s.lastFrame = -1;
    s.hookId = Engine::AddPhaseHook(Engine::Phase::Tweens, RunTweens);
}

void TweenDriver::Uninstall() {
    DriverState& s = State();
    if (s.hookId >= 0) {
        Engine::RemovePhaseHook(s.hookId);
        s.hookId = -1;
    }
}

bool TweenDriver::IsInstalled() {
    return State().hookId >= 0;
}

} // namespace engine
