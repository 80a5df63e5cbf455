#pragma once

#include <functional>
#include <string>

namespace engine::platform {

// What the app's command line gives the front ends.
struct FrontEndOptions {
    int width = 2340;
    int height = 1080;
    // Frames to run before exiting; 0 runs until the script ends (headless)
    // or the window closes.
    int frames = 0;
    std::string scriptPath;
    // Where screenshots of the script go (relative names stay inside it).
    std::string screenshotDir = ".";
    // The fixed frame step headless, in seconds.
    double step = 1.0 / 60.0;
    // Window only: allow an accelerated renderer.
    bool accelerated = true;
    // Whether the app is far enough into its start for the launch's activation notifications
    // (resume and focus gained), asked after each frame until it says yes; null: after the
    // first frame.
    std::function<bool()> launchReady;
    // Runs once the drawing target exists and the screen has its size, before the first frame
    // (the app loads its first scene here, as a phone does once its window is up).
    std::function<void()> opened;
};

} // namespace engine::platform
