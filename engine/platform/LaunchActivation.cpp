/*
 * Holds activation back until the app is ready, then raises resume before focus, once; later focus
 * changes pass only when they differ from focused_.
 */
#include "engine/platform/LaunchActivation.h"

#include "engine/core/Engine.h"

namespace engine::platform {

void LaunchActivation::AfterFrame() {
    if (launched_ || (ready_ && !ready_())) {
        return;
    }
    launched_ = true;
    Engine::SetPaused(false);
    focused_ = true;
    Engine::SetFocused(true);
}

void LaunchActivation::FocusChanged(bool focused) {
    if (!launched_ || focused == focused_) {
        return;
    }
    focused_ = focused;
    Engine::SetFocused(focused);
}

} // namespace engine::platform
