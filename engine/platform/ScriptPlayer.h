#pragma once

#include "engine/input/FingerScript.h"

#include "engine/core/Math.h"
#include "engine/platform/HeadlessScript.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace engine::platform {

// Plays a parsed script into the input feeds, frame by frame, for either
// front end: BeforeFrame() pushes this frame's pointer and key events,
// AfterFrame() takes screenshots and counts time. A command that cannot be
// carried out (an unknown object path, a screenshot name leaving its
// folder) is logged with its line and skipped.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<HeadlessScript::Command> commands, std::filesystem::path screenshotDir);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // The console's answer to a line: its response text, and whether the line failed (an
    // unknown command, or one that raised an error), which fails the script.
    struct ConsoleReply {
        ConsoleReply(std::string response, bool lineFailed = false)
            : text(std::move(response)), failed(lineFailed) {}
        std::string text;
        bool failed;
    };
    // What runs a script's console lines and gives the reply; the app sets it.
    using ConsoleHandler = std::function<ConsoleReply(const std::string& line)>;
    static void SetConsole(ConsoleHandler handler);

    void BeforeFrame(Renderer* renderer);
    void AfterFrame(double frameSeconds);
    bool Done() const { return index_ >= commands_.size(); }
    int Failures() const { return failures_; }
    int FramesRun() const { return frames_; }

private:
    void RunInstantCommands(Renderer* renderer);
    void Next();
    void Fail(const HeadlessScript::Command& cmd, const std::string& message);
    bool Logged(const std::string& text);

    // The log lines written since the command before the current one began (what wait-log
    // reads); lines may come from any thread.
    struct LogLines {
        std::mutex mutex;
        std::vector<std::string> lines;
        std::size_t currentStart = 0; // where the current command's lines begin
    };
    std::shared_ptr<LogLines> log_ = std::make_shared<LogLines>();
    int logListener_ = -1;

    std::vector<HeadlessScript::Command> commands_;
    std::filesystem::path screenshotDir_;
    std::size_t index_ = 0;
    int step_ = 0;       // frames into the current command
    double elapsed_ = 0; // seconds into the current command
    // Wall-clock time at the start of a real-time wait and at the end of its last frame.
    std::chrono::steady_clock::time_point realStart_, realLast_;
    Vec2 tapPoint_;
    Vec2 dragTarget_;
    bool dragTargetFound_ = false;
    bool dragReleased_ = false;
    bool dragAborted_ = false;
    std::optional<FingerScript> gesture_; // the current multi-frame gesture
    int failures_ = 0;
    int frames_ = 0;
};

} // namespace engine::platform
