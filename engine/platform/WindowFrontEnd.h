#pragma once

#include "engine/platform/FrontEndOptions.h"
#include "engine/platform/LaunchActivation.h"

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Renderer;
}

namespace engine::platform {

// The desktop window: real time, resizable (the drawing keeps the options'
// size and is scaled into the window), the mouse as finger 0, the keyboard
// and typed text into the keyboard feed. Honours Time::targetFrameRate.
// Minimising pauses the app and restoring resumes it; losing and regaining the
// focus raise the focus notifications.
class WindowFrontEnd {
public:
    explicit WindowFrontEnd(FrontEndOptions options);
    ~WindowFrontEnd();

    bool Open();
    Renderer* renderer() const { return renderer_.get(); }
    // Handles pending window events; false once the window was closed.
    bool PumpEvents();
    // One frame of real time: events, the engine frame, present.
    bool Frame();
    int Run();

private:
    void HandleEvent(const SDL_Event& event);

    FrontEndOptions options_;
    LaunchActivation activation_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool sdlStarted_ = false;
    bool closed_ = false;
    unsigned long long lastTicks_ = 0;
};

} // namespace engine::platform
