/*
 * Runs the engine in an SDL window in real time. Open() builds the window, renderer and input
 * systems, and Run() then repeats Frame(), which handles events, steps the engine, presents and
 * waits out the rest of the frame's time. A script, if given, is played around each Frame() and
 * feeds the same pointer and keyboard input as the user. Closing the window sets closed_, which
 * ends the loop.
 */
#include "engine/platform/WindowFrontEnd.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MouseTouchSimulator.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <algorithm>
#include <optional>

namespace engine::platform {

namespace {
// Letters are mapped by their distance from A, so Key must list them consecutively in alphabetical
// order: SDLK_c becomes Key::A + 2. HandleEvent() ignores keys that give nothing.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    switch (code) {
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_KP_ENTER:
        return Key::KeypadEnter;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKQUOTE:
        return Key::BackQuote;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}
} // namespace

// activation_ reads the member options_, which the header declares first, and not the parameter,
// which has been moved from by then.
WindowFrontEnd::WindowFrontEnd(FrontEndOptions options)
    : options_(std::move(options)), activation_(options_.launchReady) {}

// Also cleans up after an Open() that failed halfway, hence the checks. The renderer goes before
// the window it draws into, and SDL video last.
WindowFrontEnd::~WindowFrontEnd() {
    if (renderer_ && Renderer::Current() == renderer_.get()) {
        Renderer::SetCurrent(nullptr);
    }
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// On failure whatever was already created stays in the members for the destructor to release.
bool WindowFrontEnd::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Start at a size that fits the display, keeping the drawing's aspect.
    int w = options_.width, h = options_.height;
    SDL_Rect usable{0, 0, w, h};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Fits the window into 90% of the usable area and never enlarges it. A 1170 x 2340 drawing
        // on a 1920 x 1040 desktop gets scale 0.4, a window of about 468 x 936.
        double scale = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
        w = std::max(1, static_cast<int>(w * scale));
        h = std::max(1, static_cast<int>(h * scale));
    }
    window_ = SDL_CreateWindow("Marivel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    // Takes the drawing's size from the options, not the reduced window size; the same size goes
    // to Screen.
    renderer_ = Renderer::CreateForWindow(window_, options_.accelerated, options_.width, options_.height);
    if (!renderer_) {
        return false;
    }
    Screen::SetSize(options_.width, options_.height);
    Renderer::SetCurrent(renderer_.get());
    UiSystem::Install();
    TouchInput::Install(); // gestures read the pointer feed after the UI has started its frame
    SDL_StartTextInput();
    // Called once renderer, screen size and UI are in place, so the callback can build on them.
    if (options_.opened) {
        options_.opened();
    }
    lastTicks_ = SDL_GetTicks64(); // the first frame's step leaves out the scene's load
    return true;
}

void WindowFrontEnd::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        // A minimised window is the desktop's "app in the background".
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            Engine::SetPaused(true);
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
            Engine::SetPaused(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            activation_.FocusChanged(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            activation_.FocusChanged(false);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    // SDL_Event is a union: motion events keep their position in e.motion, button events in
    // e.button.
    case SDL_MOUSEMOTION: {
        // The mouse is finger 0; the right button (or Ctrl) adds a mirrored second finger for pinches.
        int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        float x = 0, y = 0;
        // The window can have any size, so the position is converted into the drawing's
        // coordinates, which the pointer input uses.
        renderer_->WindowToTarget(wx, wy, x, y);
        bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
        auto button = [&] {
            switch (e.button.button) {
            case SDL_BUTTON_LEFT:
                return MouseTouchSimulator::Button::Left;
            case SDL_BUTTON_RIGHT:
                return MouseTouchSimulator::Button::Right;
            default:
                return MouseTouchSimulator::Button::Other;
            }
        };
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            MouseTouchSimulator::ButtonDown(button(), {x, y}, ctrl);
        } else if (e.type == SDL_MOUSEBUTTONUP) {
            MouseTouchSimulator::ButtonUp(button(), {x, y});
        } else {
            MouseTouchSimulator::Motion({x, y}, ctrl);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends repeated key-downs; only the first is passed on. Repeated characters
        // still arrive as text input.
        if (auto key = KeyFromSdl(e.key.keysym.sym); key && !e.key.repeat) {
            Keyboard::PushKey(*key, e.type == SDL_KEYDOWN);
        }
        break;
    case SDL_TEXTINPUT:
        Keyboard::PushText(e.text.text);
        break;
    default:
        break;
    }
}

bool WindowFrontEnd::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
    }
    return !closed_;
}

bool WindowFrontEnd::Frame() {
    if (!PumpEvents()) {
        return false;
    }
    auto now = SDL_GetTicks64();
    // Caps the step, so after a 3 s stall the engine advances by 0.25 s instead of jumping.
    double dt = std::clamp((now - lastTicks_) / 1000.0, 0.0, 0.25);
    lastTicks_ = now;
    Engine::Frame(dt);
    activation_.AfterFrame();
    renderer_->Present();
    int fps = Time::targetFrameRate();
    if (fps > 0) {
        // Whole milliseconds: at 60 fps the budget is 16 ms, and a frame that took 5 ms sleeps 11.
        // Comparing first keeps the unsigned subtraction from wrapping. The sleep becomes part of
        // the next frame's step.
        auto budget = static_cast<unsigned long long>(1000 / fps);
        auto spent = SDL_GetTicks64() - now;
        if (spent < budget) {
            SDL_Delay(static_cast<Uint32>(budget - spent));
        }
    }
    return !closed_ && !Engine::QuitRequested();
}

// Returns 0 on success, 1 when the window cannot open or a script command failed, and 2 when the
// script cannot be loaded. A window opened beforehand is reused.
int WindowFrontEnd::Run() {
    if (!window_ && !Open()) {
        return 1;
    }
    std::optional<ScriptPlayer> player;
    if (!options_.scriptPath.empty()) {
        auto parsed = HeadlessScript::Load(options_.scriptPath);
        if (!parsed.Ok()) {
            Log::Error("Window script " + options_.scriptPath + ": " + parsed.error());
            return 2;
        }
        player.emplace(parsed.value(), options_.screenshotDir);
    }
    int frames = 0;
    while (true) {
        // A limit of 0 or less means no limit.
        if (options_.frames > 0 && frames >= options_.frames) {
            break;
        }
        if (player) {
            player->BeforeFrame(renderer_.get());
            // Checked right after BeforeFrame(), so a script ending in a screenshot saves it and
            // stops without another frame.
            if (player->Done()) {
                break;
            }
        }
        auto before = SDL_GetTicks64();
        if (!Frame()) {
            break;
        }
        if (player) {
            // Covers the whole Frame() call including its sleep, and is not capped as the engine's
            // step is.
            player->AfterFrame((SDL_GetTicks64() - before) / 1000.0);
        }
        ++frames;
    }
    return player && player->Failures() > 0 ? 1 : 0;
}

} // namespace engine::platform
