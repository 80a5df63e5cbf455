/*
 * Runs started coroutines step by step from the frame loop, keeping their states in one shared
 * list. A start runs the routine at once to its first wait, which records in the state what it
 * waits for. Later passes walk the list, stop routines whose host is gone or inactive, and resume
 * those whose wait is over. The frame count has to rise between frame passes, since next-frame,
 * timed and condition waits need a later frame than the one they began in. Nothing here takes a
 * lock, so calls must not overlap across threads.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <vector>

namespace engine {

namespace {

// Slack in seconds, so that rounding in summed frame times does not cost an extra frame: ten steps
// of 0.1 add up to slightly less than 1.
constexpr double kTimeEpsilon = 1e-6;

struct SchedulerState {
    std::vector<std::shared_ptr<detail::RoutineState>> active;
    bool inEndOfFramePass = false;
    int passDepth = 0;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

std::string HostName(const detail::RoutineState& state) {
    if (!state.hasHost) {
        return "the global routine host";
    }
    if (Component* host = state.host.Get()) {
        return "'" + host->gameObject()->Path() + "' (" + host->TypeName() + ")";
    }
    return "a destroyed host";
}

// Destroying the root is enough, because a nested routine's frame is owned by a Routine object
// inside its parent's frame. A running coroutine must not be destroyed, so that case is left to
// Resume. The handles are cleared first, so destructors in the frame that stop this routine again
// find nothing to destroy.
void DestroyFrames(detail::RoutineState& state) {
    if (state.root && !state.running) {
        auto root = state.root;
        state.root = {};
        state.leaf = {};
        root.destroy();
    }
}

void Resume(const std::shared_ptr<detail::RoutineState>& state) {
    // The old wait is cleared before resuming because the next co_await writes its own into the
    // same fields.
    state->wait = detail::WaitKind::None;
    state->condition = nullptr;
    state->operation = nullptr;
    state->other = nullptr;
    state->running = true;
    // The leaf is the innermost nested routine, the one that is actually suspended on the wait.
    state->leaf.resume();
    state->running = false;
    if (state->done && state->error) {
        try {
            std::rethrow_exception(state->error);
        } catch (const std::exception& e) {
            Log::Error("Routine " + (state->name.empty() ? std::string() : "'" + state->name + "' ") + "on " +
                       HostName(*state) + " failed: " + e.what());
        } catch (...) {
            Log::Error("Routine on " + HostName(*state) + " failed with an unknown error");
        }
        state->error = nullptr;
    }
    // Also catches a routine that was stopped from inside its own body, whose frames could not be
    // destroyed while it ran.
    if (state->Finished()) {
        DestroyFrames(*state);
    }
}

// An inactive host counts as gone, so deactivating it ends the routine for good rather than
// pausing it.
bool HostGone(const detail::RoutineState& state) {
    if (!state.hasHost) {
        return false;
    }
    Component* host = state.host.Get();
    return !host || !host->gameObject()->activeInHierarchy();
}

bool Ready(const detail::RoutineState& s, bool endOfFramePass) {
    using detail::WaitKind;
    std::int64_t frame = Time::frameCount();
    if (s.wait == WaitKind::EndOfFrame) {
        return endOfFramePass && frame >= s.waitFrame;
    }
    // A wait begun in frame 10 can end in frame 11 at the earliest. Waits on handles and
    // operations record frame 9 instead, so they may end within frame 10.
    if (endOfFramePass || frame <= s.waitFrame) {
        return false;
    }
    switch (s.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledUntil:
        return Time::time() + kTimeEpsilon >= s.until;
    case WaitKind::UnscaledUntil:
        return Time::unscaledTime() + kTimeEpsilon >= s.until;
    case WaitKind::Condition:
        return !s.condition || s.condition();
    case WaitKind::Operation:
        return !s.operation || s.operation->IsDone();
    case WaitKind::Routine:
        // A stopped routine counts as finished too, so its waiter is not left hanging.
        return !s.other || s.other->Finished();
    case WaitKind::EndOfFrame:
        break;
    }
    return false;
}

void RunPass(bool endOfFramePass) {
    auto& sched = S();
    sched.inEndOfFramePass = endOfFramePass;
    ++sched.passDepth;
    // The count is fixed up front, so routines started during the pass, which have already run to
    // their first wait, are not visited again in it.
    std::size_t n = sched.active.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy of the pointer, since a resumed routine may start others and make the vector
        // reallocate.
        auto state = sched.active[i];
        if (state->Finished() || state->running) {
            continue;
        }
        if (HostGone(*state)) {
            state->stopped = true;
            DestroyFrames(*state);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*state, endOfFramePass);
        } catch (const std::exception& e) {
            Log::Error("A routine's wait condition on " + HostName(*state) + " failed: " + e.what());
            state->stopped = true;
            DestroyFrames(*state);
            continue;
        }
        if (ready) {
            Resume(state);
        }
    }
    --sched.passDepth;
    sched.inEndOfFramePass = false;
    // Only the outermost pass removes entries; erasing in a nested one would shift the indices the
    // outer loop is using.
    if (sched.passDepth == 0) {
        std::erase_if(sched.active, [](auto& s) { return s->Finished() && !s->running; });
    }
}

} // namespace

namespace detail {

RoutineState::~RoutineState() {
    if (root) {
        root.destroy();
    }
}

RoutineState& StateOf(PromiseBase& promise) {
    if (!promise.state) {
        throw std::logic_error("A routine must be started with StartRoutine before it can wait");
    }
    return *promise.state;
}

std::int64_t WaitFrameForNow() {
    return Time::frameCount();
}

std::int64_t WaitFrameForEndOfFrame() {
    // Inside the end-of-frame pass the wait is for the next frame's pass; at any other time it is
    // for the one still to come in this frame.
    return S().inEndOfFramePass ? Time::frameCount() + 1 : Time::frameCount();
}

double ScaledNow() {
    return Time::time();
}

double UnscaledNow() {
    return Time::unscaledTime();
}

} // namespace detail

const std::string& RoutineHandle::Name() const {
    static const std::string empty;
    return state_ ? state_->name : empty;
}

void RoutineHandle::Stop() {
    if (state_ && !state_->Finished()) {
        // When a routine stops itself, its body still runs on to its next wait or its end, and
        // Resume then destroys the frames.
        state_->stopped = true;
        DestroyFrames(*state_);
    }
}

RoutineHandle Routines::StartHandle(std::coroutine_handle<> handle, detail::PromiseBase* promise,
                                    Component* host, std::string name) {
    if (host && (!host->IsAlive() || !host->gameObject()->activeInHierarchy())) {
        Log::Error("Routine " + (name.empty() ? std::string() : "'" + name + "' ") +
                   "couldn't be started because the game object '" +
                   (host->gameObject() ? host->gameObject()->name() : std::string("?")) + "' is inactive");
        // The caller has already given up ownership of the coroutine, so a refused start has to
        // free it here.
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->root = handle;
    state->leaf = handle;
    state->hasHost = host != nullptr;
    state->host = Ref<Component>(host);
    state->name = std::move(name);
    // Must be set before the first Resume, because a wait finds the state through its promise.
    promise->state = state.get();
    if (host) {
        std::erase_if(host->routines_, [](auto& w) { return w.expired(); });
        host->routines_.push_back(state);
    }
    // Listed with both host and scheduler before it first runs, so a StopAllOn call from the
    // routine's own body finds it.
    S().active.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void Routines::StopAllOn(Component* host) {
    if (!host) {
        return;
    }
    // The list is moved out first because destroying frames runs destructors, which may start or
    // stop routines on this host.
    auto routines = std::move(host->routines_);
    host->routines_.clear();
    for (auto& weak : routines) {
        if (auto state = weak.lock()) {
            state->stopped = true;
            DestroyFrames(*state);
        }
    }
}

void Routines::StopByName(Component* host, const std::string& name) {
    if (!host) {
        return;
    }
    for (auto& weak : host->routines_) {
        if (auto state = weak.lock(); state && state->name == name && !state->Finished()) {
            state->stopped = true;
            DestroyFrames(*state);
        }
    }
}

void Routines::RunFramePass() {
    RunPass(false);
}

void Routines::RunEndOfFramePass() {
    RunPass(true);
}

void Routines::Clear() {
    auto& sched = S();
    auto active = std::move(sched.active);
    sched.active.clear();
    for (auto& state : active) {
        state->stopped = true;
        DestroyFrames(*state);
    }
}

std::size_t Routines::ActiveCount() {
    std::size_t n = 0;
    for (auto& s : S().active) {
        // Stopped routines stay listed until the outermost pass ends, so they are skipped here.
        n += s->Finished() ? 0 : 1;
    }
    return n;
}

} // namespace engine
