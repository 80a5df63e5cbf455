/*
 * Drives the engine without a window, one fixed step at a time. Open must come before the frames,
 * since it makes the renderer and installs the UI and touch input; Run calls it when there is no
 * renderer yet. RunFrames and RunScript both advance through Frame, and between frames they ask
 * Stopping, which joins the engine's quit request with the signal flag.
 */
#include "engine/platform/HeadlessRunner.h"

#include "engine/input/TouchInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <csignal>

namespace engine::platform {

namespace {

// Set by SIGTERM or SIGINT: the run stops at the next frame and ends as a quit does (the
// caller saves and shuts down), instead of dying with unsaved work.
volatile std::sig_atomic_t stopSignal = 0;

// A signal handler may do little more than set such a flag, so the log line waits for the
// destructor of StopSignals.
void OnStopSignal(int signal) {
    stopSignal = signal;
}

// Catches the two signals while a run lasts.
class StopSignals {
public:
    StopSignals() {
        // A signal left from an earlier run in this process would stop this one before its first
        // frame.
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &oldTerm_);
        sigaction(SIGINT, &action, &oldInt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
        if (stopSignal != 0) {
            Log::Info("Headless: stopped by signal " + std::to_string(static_cast<int>(stopSignal)));
        }
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

bool Stopping() {
    return Engine::QuitRequested() || stopSignal != 0;
}

} // namespace

// options_ is declared before activation_, so launchReady is already in place when activation_
// copies it.
HeadlessRunner::HeadlessRunner(FrontEndOptions options)
    : options_(std::move(options)), activation_(options_.launchReady) {
    if (options_.step <= 0) {
        options_.step = 1.0 / 60.0;
    }
}

HeadlessRunner::~HeadlessRunner() {
    // The current renderer is set as a raw pointer and would dangle once renderer_ is freed; one
    // that somebody else has set since is left alone.
    if (renderer_ && Renderer::Current() == renderer_.get()) {
        Renderer::SetCurrent(nullptr);
    }
}

bool HeadlessRunner::Open() {
    renderer_ = Renderer::CreateSoftware(options_.width, options_.height);
    if (!renderer_) {
        return false;
    }
    Screen::SetSize(options_.width, options_.height);
    Renderer::SetCurrent(renderer_.get());
    UiSystem::Install();
    TouchInput::Install(); // gestures read the pointer feed after the UI has started its frame
    if (options_.opened) {
        options_.opened();
    }
    return true;
}

void HeadlessRunner::Frame() {
    Engine::Frame(options_.step);
    activation_.AfterFrame();
}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames && !Stopping(); ++i) {
        Frame();
    }
}

int HeadlessRunner::RunScript(const std::vector<HeadlessScript::Command>& commands,
                              const std::string& screenshotDir) {
    ScriptPlayer player(commands, screenshotDir.empty() ? options_.screenshotDir : screenshotDir);
    int frames = 0;
    while (!player.Done() && !Stopping()) {
        if (options_.frames > 0 && frames >= options_.frames) {
            Log::Warning("Headless: the frame limit ended the script early");
            break;
        }
        player.BeforeFrame(renderer_.get());
        // BeforeFrame may finish the script by itself, so no extra frame is run for it.
        if (player.Done()) {
            break;
        }
        Frame();
        player.AfterFrame(options_.step);
        ++frames;
    }
    return player.Failures();
}

// Returns 1 when the renderer cannot be made or a script command failed, and 2 when the script
// cannot be read or parsed.
int HeadlessRunner::Run() {
    if (!renderer_ && !Open()) {
        return 1;
    }
    StopSignals signals;
    if (options_.scriptPath.empty()) {
        RunFrames(options_.frames > 0 ? options_.frames : 1);
        return 0;
    }
    auto parsed = HeadlessScript::Load(options_.scriptPath);
    if (!parsed.Ok()) {
        Log::Error("Headless script " + options_.scriptPath + ": " + parsed.error());
        return 2;
    }
    return RunScript(parsed.value()) == 0 ? 0 : 1;
}

} // namespace engine::platform
