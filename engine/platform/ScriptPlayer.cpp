/*
 * Plays the script one command at a time, with index_ as the position and step_ and elapsed_ as
 * the progress within the current command. BeforeFrame() first runs the commands that need no
 * frame, then pushes this frame's input for the command it stops at. AfterFrame() counts the
 * frame, decides whether that command is finished and moves on through Next(). The caller must
 * therefore run one engine frame between the two calls. Failures are counted and logged, and the
 * script goes on.
 */
#include "engine/platform/ScriptPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <thread>

namespace engine::platform {

using Kind = HeadlessScript::Kind;

namespace {
// The script's pointer is finger 0, like the mouse in the window.
constexpr int kFinger = 0;

// Reads x at index first and y right after it, so Point(cmd, 2) takes numbers 2 and 3.
Vec2 Point(const HeadlessScript::Command& cmd, std::size_t first) {
    return {static_cast<float>(cmd.numbers[first]), static_cast<float>(cmd.numbers[first + 1])};
}

// BeforeFrame() calls this for four kinds only, so the default case is the two-finger drag.
FingerScript MakeGesture(const HeadlessScript::Command& cmd) {
    const auto& n = cmd.numbers;
    switch (cmd.kind) {
    case Kind::Hold:
        return FingerScript::Hold(Point(cmd, 0), n[2]);
    case Kind::Swipe:
        return FingerScript::Swipe(Point(cmd, 0), Point(cmd, 2), n[4]);
    case Kind::Pinch:
        return FingerScript::Pinch(Point(cmd, 0), static_cast<float>(n[2]), static_cast<float>(n[3]), n[4]);
    default:
        return FingerScript::TwoFingerDrag(Point(cmd, 0), Point(cmd, 2), n[4]);
    }
}

// The screen centre of a UI object found by its path, or nothing.
std::optional<Vec2> CentreOf(const std::string& path) {
    GameObject* target = GameObject::Find(path);
    RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    Canvas::ForceUpdateCanvases();
    return rect->ScreenCenter();
}

// Judges the text of the path alone: "shots/a.png" passes, while "a/../b.png" is refused for its
// ".." part even though it would end up inside the folder.
bool SafeRelativePath(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        return false;
    }
    for (auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}
} // namespace

namespace {
// Stays an empty function until SetConsole() is called; RunInstantCommands() tests for that and
// fails the console line.
ScriptPlayer::ConsoleHandler& Console() {
    static ScriptPlayer::ConsoleHandler handler;
    return handler;
}
} // namespace

void ScriptPlayer::SetConsole(ConsoleHandler handler) {
    Console() = std::move(handler);
}

ScriptPlayer::ScriptPlayer(std::vector<HeadlessScript::Command> commands, std::filesystem::path screenshotDir)
    : commands_(std::move(commands)), screenshotDir_(std::move(screenshotDir)) {
    // Reads the member, because the parameter has already been moved from. Without a log wait no
    // listener is added, so lines do not pile up for nobody.
    bool waitsForLog = std::any_of(commands_.begin(), commands_.end(),
                                   [](const HeadlessScript::Command& c) { return c.kind == Kind::WaitLog; });
    if (waitsForLog) {
        // The lambda holds its own shared_ptr to the buffer, not the player, so a line arriving
        // from another thread while the player is being destroyed still has somewhere to go.
        logListener_ = Log::AddListener([log = log_](LogLevel, const std::string& line) {
            std::lock_guard lock(log->mutex);
            log->lines.push_back(line);
        });
    }
}

ScriptPlayer::~ScriptPlayer() {
    // -1 means the constructor added no listener.
    if (logListener_ >= 0) {
        Log::RemoveListener(logListener_);
    }
}

bool ScriptPlayer::Logged(const std::string& text) {
    std::lock_guard lock(log_->mutex);
    return std::any_of(log_->lines.begin(), log_->lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Only records the failure. The caller still has to end the command, or the same failure would be
// reported again on the next frame.
void ScriptPlayer::Fail(const HeadlessScript::Command& cmd, const std::string& message) {
    ++failures_;
    Log::Error("Script line " + std::to_string(cmd.line) + ": " + message);
}

void ScriptPlayer::Next() {
    // Keep the lines of the command that just ended: the next one may wait for them. A command
    // that ran no frame (a screenshot, a console line) keeps those of the one before it as well,
    // so a line written just before a screenshot still ends a wait that follows it.
    if (step_ > 0) {
        std::lock_guard lock(log_->mutex);
        // Drops what came before the current command and keeps its own lines. With 5 lines and
        // currentStart 3, the first 3 go, 2 stay, and currentStart becomes 2, where the next
        // command's lines begin.
        log_->lines.erase(log_->lines.begin(),
                          log_->lines.begin() + static_cast<std::ptrdiff_t>(log_->currentStart));
        log_->currentStart = log_->lines.size();
    }
    ++index_;
    step_ = 0;
    elapsed_ = 0;
}

// Returns at the first command that needs a frame, or at the end of the script. BeforeFrame()
// calls it on every frame, so it also meets commands that are already under way; step_ tells those
// apart.
void ScriptPlayer::RunInstantCommands(Renderer* renderer) {
    while (!Done()) {
        auto& cmd = commands_[index_];
        // Runs before the next frame is drawn, so the picture shows the last finished one. A
        // failed screenshot is skipped like a successful one.
        if (cmd.kind == Kind::Screenshot) {
            std::filesystem::path name(cmd.text);
            if (!SafeRelativePath(name)) {
                Fail(cmd,
                     "the screenshot name \"" + cmd.text + "\" must be a relative path inside the folder");
            } else if (!renderer) {
                Fail(cmd, "no renderer to take a screenshot from");
            } else if (!Screenshot::Save(*renderer, screenshotDir_ / name)) {
                Fail(cmd, "the screenshot could not be saved");
            }
            Next();
            continue;
        }
        if (cmd.kind == Kind::Console) {
            if (!Console()) {
                Fail(cmd, "no developer console to run \"" + cmd.text + "\"");
            } else {
                ConsoleReply reply = Console()(cmd.text);
                if (reply.failed) {
                    Fail(cmd, "the console line \"" + cmd.text + "\" failed: " + reply.text);
                } else {
                    Log::Info("Script line " + std::to_string(cmd.line) + ": " + reply.text);
                }
            }
            Next();
            continue;
        }
        if (cmd.kind == Kind::FocusLost || cmd.kind == Kind::FocusGained) {
            Engine::SetFocused(cmd.kind == Kind::FocusGained);
            Next();
            continue;
        }
        // Empty waits are dropped here because AfterFrame() checks only after a frame has run: a
        // wait of 0 frames would otherwise cost one.
        if ((cmd.kind == Kind::WaitFrames && cmd.numbers[0] < 1) ||
            ((cmd.kind == Kind::WaitSeconds || cmd.kind == Kind::WaitRealSeconds) && cmd.numbers[0] <= 0)) {
            Next();
            continue;
        }
        // A wait that is already met costs no frame.
        if ((cmd.kind == Kind::WaitLog && Logged(cmd.text)) ||
            (cmd.kind == Kind::WaitObject && GameObject::Find(cmd.text))) {
            Next();
            continue;
        }
        // Looked up on the press frame only. The release reuses tapPoint_, so it still works when
        // the press moved or removed the object.
        if (cmd.kind == Kind::TapObject && step_ == 0) {
            GameObject* target = GameObject::Find(cmd.text);
            RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
            if (!rect) {
                Fail(cmd, "no UI object at \"" + cmd.text + "\"");
                Next();
                continue;
            }
            Canvas::ForceUpdateCanvases();
            tapPoint_ = rect->ScreenCenter();
        }
        // Finds only the starting object; the second one is looked up when the move begins. The
        // flag is cleared because an earlier drag leaves it set.
        if (cmd.kind == Kind::DragObject && step_ == 0) {
            auto from = CentreOf(cmd.text);
            if (!from) {
                Fail(cmd, "no UI object at \"" + cmd.text + "\"");
                Next();
                continue;
            }
            tapPoint_ = *from;
            dragTargetFound_ = false;
        }
        return;
    }
}

void ScriptPlayer::BeforeFrame(Renderer* renderer) {
    // A screenshot before any frame would show nothing: run one frame first.
    if (frames_ > 0) {
        RunInstantCommands(renderer);
    } else if (!Done() && commands_[index_].kind != Kind::Screenshot) {
        RunInstantCommands(renderer);
    }
    if (Done()) {
        return;
    }
    auto& cmd = commands_[index_];
    switch (cmd.kind) {
    case Kind::Tap:
    case Kind::TapObject: {
        Vec2 p = cmd.kind == Kind::Tap
                     ? Vec2{static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])}
                     : tapPoint_;
        // Press and release fall in separate frames, so the engine runs a frame with the finger
        // down.
        if (step_ == 0) {
            PointerInput::PushDown(kFinger, p);
        } else {
            PointerInput::PushUp(kFinger, p);
        }
        break;
    }
    case Kind::Drag: {
        Vec2 a{static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])};
        Vec2 b{static_cast<float>(cmd.numbers[2]), static_cast<float>(cmd.numbers[3])};
        double seconds = cmd.numbers[4];
        if (step_ == 0) {
            PointerInput::PushDown(kFinger, a);
        } else {
            // The tiny addition absorbs rounding in the summed frame times. For a 0.5 s drag at
            // 0.1 s a frame, the second frame sees elapsed_ 0.1 and moves to t = 0.2; the sixth
            // sees 0.5 and releases. A duration of 0 goes straight to the end on the second frame.
            double t = seconds > 0 ? std::min(1.0, (elapsed_ + 1e-9) / seconds) : 1.0;
            PointerInput::PushMove(kFinger, a + (b - a) * static_cast<float>(t));
            if (t >= 1) {
                PointerInput::PushUp(kFinger, b);
            }
        }
        break;
    }
    case Kind::DragObject: {
        double hold = cmd.numbers[1], seconds = cmd.numbers[0];
        if (step_ == 0) {
            PointerInput::PushDown(kFinger, tapPoint_);
            break;
        }
        // The hold counts from the press. With a hold of 0.3 s and 0.1 s frames, the frames that
        // see 0.1 and 0.2 rest, and the one that sees 0.3 starts the move.
        if (elapsed_ + 1e-9 < hold) {
            break; // resting on the first object
        }
        if (!dragTargetFound_) {
            // Where the second object is once the move starts.
            auto to = CentreOf(cmd.target);
            if (!to) {
                Fail(cmd, "no UI object at \"" + cmd.target + "\"");
                // Lifts the finger where it went down, so that it does not stay pressed for the
                // commands that follow; the flag lets AfterFrame() end this one.
                PointerInput::PushUp(kFinger, tapPoint_);
                dragAborted_ = true;
                break;
            }
            dragTarget_ = *to;
            dragTargetFound_ = true;
        }
        double t = seconds > 0 ? std::min(1.0, (elapsed_ - hold + 1e-9) / seconds) : 1.0;
        Vec2 p = tapPoint_ + (dragTarget_ - tapPoint_) * static_cast<float>(t);
        PointerInput::PushMove(kFinger, p);
        if (t >= 1) {
            PointerInput::PushUp(kFinger, dragTarget_);
            dragReleased_ = true;
        }
        break;
    }
    case Kind::Hold:
    case Kind::Swipe:
    case Kind::Pinch:
    case Kind::TwoFingerDrag:
        if (step_ == 0) {
            // Built on the first frame only, replacing the gesture of an earlier command; the
            // later frames and AfterFrame() rely on it being set.
            gesture_ = MakeGesture(cmd);
        }
        gesture_->BeforeFrame();
        break;
    case Kind::Type:
        Keyboard::PushText(cmd.text);
        break;
    case Kind::Key:
        // True on the first frame and false on the second: the key goes down, then up.
        Keyboard::PushKey(*Keyboard::KeyFromName(cmd.text), step_ == 0);
        break;
    default:
        break;
    }
}

// frameSeconds is what script time advances by, so waits and drags follow the caller's clock.
// Frames are counted even once the script is done.
void ScriptPlayer::AfterFrame(double frameSeconds) {
    ++frames_;
    if (Done()) {
        return;
    }
    auto& cmd = commands_[index_];
    ++step_;
    elapsed_ += frameSeconds;
    bool finished = false;
    switch (cmd.kind) {
    case Kind::WaitFrames:
        finished = step_ >= static_cast<int>(cmd.numbers[0]);
        break;
    case Kind::WaitSeconds:
        finished = elapsed_ + 1e-9 >= cmd.numbers[0];
        break;
    case Kind::WaitRealSeconds: {
        // Frames faster than real time (headless) are slowed to it; the window's are not.
        auto now = std::chrono::steady_clock::now();
        // The clock starts at the end of the first frame, so that frame's own length is not part
        // of the wait.
        if (step_ == 1) {
            realStart_ = now;
        } else {
            auto frame = std::chrono::duration<double>(frameSeconds);
            // A 0.016 s frame that took 0.002 s sleeps for the other 0.014 s. The clock is read
            // again afterwards because a sleep may last longer than asked.
            if (now - realLast_ < frame) {
                std::this_thread::sleep_for(frame - (now - realLast_));
                now = std::chrono::steady_clock::now();
            }
        }
        realLast_ = now;
        finished = std::chrono::duration<double>(now - realStart_).count() >= cmd.numbers[0];
        break;
    }
    case Kind::Tap:
    case Kind::TapObject:
    case Kind::Key:
        finished = step_ >= 2;
        break;
    case Kind::Hold:
    case Kind::Swipe:
    case Kind::Pinch:
    case Kind::TwoFingerDrag:
        gesture_->AfterFrame(frameSeconds);
        finished = gesture_->Done();
        break;
    // elapsed_ already includes the frame just run, so that frame's time is taken off to get the
    // value BeforeFrame() used to choose the release.
    case Kind::Drag:
        // The first frame presses; the move that reaches the end also releases.
        finished = step_ >= 2 && elapsed_ - frameSeconds + 1e-9 >= cmd.numbers[4];
        break;
    case Kind::DragObject:
        finished = dragReleased_ || dragAborted_;
        if (finished) {
            // Cleared for the next object drag, which would otherwise end right after its press.
            dragReleased_ = dragAborted_ = false;
        }
        break;
    case Kind::Type:
        finished = true;
        break;
    case Kind::WaitLog:
    case Kind::WaitObject:
        // Checked before the time limit, so a line or object that turns up in the very last frame
        // still counts.
        finished = cmd.kind == Kind::WaitLog ? Logged(cmd.text) : GameObject::Find(cmd.text) != nullptr;
        if (!finished && elapsed_ + 1e-9 >= cmd.numbers[0]) {
            // A stream prints a limit of 5 as "5", where std::to_string would give "5.000000".
            std::ostringstream seconds;
            seconds << cmd.numbers[0];
            Fail(cmd, (cmd.kind == Kind::WaitLog ? "no log line held \"" + cmd.text + "\""
                                                 : "no object appeared at \"" + cmd.text + "\"") +
                          " within " + seconds.str() + " seconds");
            finished = true;
        }
        break;
    // A screenshot that opens the script gets here once, during the frame it waits for, and stays
    // current until the next BeforeFrame().
    case Kind::Screenshot:
    case Kind::Console:
    case Kind::FocusLost:
    case Kind::FocusGained:
        break; // run before the frame, in RunInstantCommands
    }
    if (finished) {
        Next();
    }
}

} // namespace engine::platform
