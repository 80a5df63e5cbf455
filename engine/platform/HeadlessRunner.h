#pragma once

#include "engine/platform/FrontEndOptions.h"
#include "engine/platform/HeadlessScript.h"
#include "engine/platform/LaunchActivation.h"

#include <memory>

namespace engine {
class Renderer;
}

namespace engine::platform {

// Runs the engine without a window: SDL's software renderer on an RGBA
// surface of the options' size (the same pixels on every machine) and a
// virtual clock advanced by a fixed step. It plays a script or runs a count
// of frames, then returns.
class HeadlessRunner {
public:
    explicit HeadlessRunner(FrontEndOptions options);
    ~HeadlessRunner();

    // Creates the renderer and makes it current; false when SDL cannot.
    bool Open();
    Renderer* renderer() const { return renderer_.get(); }

    // Runs one frame of the options' step.
    void Frame();
    void RunFrames(int frames);
    // Plays the commands; returns the number of commands that failed.
    // Screenshots go to screenshotDir, else to the options' folder.
    int RunScript(const std::vector<HeadlessScript::Command>& commands,
                  const std::string& screenshotDir = {});
    // The whole run from the options: the script when one is given (frames,
    // when set, caps it), else `frames` frames. The process exit code.
    int Run();

private:
    FrontEndOptions options_;
    std::unique_ptr<Renderer> renderer_;
    LaunchActivation activation_;
};

} // namespace engine::platform
