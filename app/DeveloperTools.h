#pragma once

namespace app {

// The developer console on screen and the debug panel's corner gesture. They exist only
// when the app is started with --developer, so a child cannot reach them; scripts' console
// lines work either way.
class DeveloperTools {
public:
    static inline bool enabled = false;

    // Once the start-up has made the global-assets object, puts the console and the gesture
    // on it (when enabled). Called once at start.
    static void Install();
};

} // namespace app
