#pragma once

namespace engine {

// Connects the TweenManager to the engine's frame loop: once installed, every
// frame's tweens phase (after routines, before late update) calls
// TweenManager::Update with that frame's scaled and unscaled time.
class TweenDriver {
public:
    // Initialises the manager with default settings on the first call and
    // hooks it into the frame loop; later calls do nothing.
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
};

} // namespace engine
