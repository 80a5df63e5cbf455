#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class Component;

// Resumable routines are C++20 coroutines returning Routine<T>. A routine is
// started on a host component (Component::StartRoutine) or on the process-wide
// host (Routines::StartGlobal); starting runs it at once up to its first wait.
// Inside a routine:
//   co_await NextFrame{};                 // the next frame's routine pass
//   co_await EndOfFrame{};                // after rendering of this frame
//   co_await WaitForSeconds{0.25};        // scaled time
//   co_await WaitForSecondsRealtime{1};   // unscaled time
//   co_await WaitUntil{[&] { return ready; }};
//   int n = co_await OtherRoutine();      // nested: result and exceptions pass through
//   co_await handle;                      // a routine started elsewhere
//   co_await operation;                   // any std::shared_ptr<AsyncOperation>
// A routine stops when its host is destroyed or deactivated; an exception
// that leaves a started routine ends that routine only and is logged with the
// host's name.
namespace detail {

enum class WaitKind {
    None,
    NextFrame,
    EndOfFrame,
    ScaledUntil,
    UnscaledUntil,
    Condition,
    Operation,
    Routine
};

struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    Ref<Component> host;
    bool hasHost = false;
    std::string name;

    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> other;

    bool done = false;
    bool stopped = false;
    bool running = false;
    std::exception_ptr error;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    bool Finished() const { return done || stopped; }
};

struct PromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.continuation) {
                p.state->leaf = p.continuation;
                return p.continuation;
            }
            if (p.state) {
                p.state->done = true;
                p.state->error = p.exception;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

RoutineState& StateOf(PromiseBase& promise);
std::int64_t WaitFrameForNow();
std::int64_t WaitFrameForEndOfFrame();
double ScaledNow();
double UnscaledNow();

template <class T> struct Promise;

} // namespace detail

template <class T = void> class [[nodiscard]] Routine {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives up ownership of the coroutine (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            auto& state = detail::StateOf(parent.promise());
            auto& cp = child.promise();
            cp.state = &state;
            cp.continuation = parent;
            state.leaf = child;
            return child;
        }
        T await_resume() {
            auto& cp = child.promise();
            if (cp.exception) {
                std::rethrow_exception(cp.exception);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*cp.value);
            }
        }
    };
    Awaiter operator co_await() && { return Awaiter{handle_}; }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {

template <class T> struct Promise : PromiseBase {
    std::optional<T> value;
    Routine<T> get_return_object() { return Routine<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <> struct Promise<void> : PromiseBase {
    Routine<void> get_return_object() {
        return Routine<void>(std::coroutine_handle<Promise>::from_promise(*this));
    }
    void return_void() {}
};

// Base of the simple waits: they record what the routine waits for in its state.
template <class Derived> struct WaitBase {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        static_cast<Derived*>(this)->Configure(StateOf(h.promise()));
    }
    void await_resume() const noexcept {}
};

} // namespace detail

struct NextFrame : detail::WaitBase<NextFrame> {
    void Configure(detail::RoutineState& s) const {
        s.wait = detail::WaitKind::NextFrame;
        s.waitFrame = detail::WaitFrameForNow();
    }
};

struct EndOfFrame : detail::WaitBase<EndOfFrame> {
    void Configure(detail::RoutineState& s) const {
        s.wait = detail::WaitKind::EndOfFrame;
        s.waitFrame = detail::WaitFrameForEndOfFrame();
    }
};

struct WaitForSeconds : detail::WaitBase<WaitForSeconds> {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void Configure(detail::RoutineState& s) const {
        s.wait = detail::WaitKind::ScaledUntil;
        s.waitFrame = detail::WaitFrameForNow();
        s.until = detail::ScaledNow() + seconds;
    }
};

struct WaitForSecondsRealtime : detail::WaitBase<WaitForSecondsRealtime> {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void Configure(detail::RoutineState& s) const {
        s.wait = detail::WaitKind::UnscaledUntil;
        s.waitFrame = detail::WaitFrameForNow();
        s.until = detail::UnscaledNow() + seconds;
    }
};

// Resumes in the first routine pass after the wait began in which the condition holds.
struct WaitUntil : detail::WaitBase<WaitUntil> {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void Configure(detail::RoutineState& s) const {
        s.wait = detail::WaitKind::Condition;
        s.waitFrame = detail::WaitFrameForNow();
        s.condition = condition;
    }
};

struct WaitWhile : detail::WaitBase<WaitWhile> {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void Configure(detail::RoutineState& s) const {
        s.wait = detail::WaitKind::Condition;
        s.waitFrame = detail::WaitFrameForNow();
        auto c = condition;
        s.condition = [c] { return !c(); };
    }
};

// A started routine. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsRunning() const { return state_ && !state_->Finished(); }
    bool IsDone() const { return !state_ || state_->Finished(); }
    const std::string& Name() const;
    void Stop();

    struct Awaiter : detail::WaitBase<Awaiter> {
        std::shared_ptr<detail::RoutineState> other;
        bool await_ready() const noexcept { return !other || other->Finished(); }
        void Configure(detail::RoutineState& s) const {
            s.wait = detail::WaitKind::Routine;
            s.waitFrame = detail::WaitFrameForNow() - 1; // may resume in the same pass
            s.other = other;
        }
    };
    Awaiter operator co_await() const {
        Awaiter a;
        a.other = state_;
        return a;
    }

    const std::shared_ptr<detail::RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

template <class T>
requires std::derived_from<T, AsyncOperation>
auto operator co_await(std::shared_ptr<T> op) {
    struct Awaiter : detail::WaitBase<Awaiter> {
        std::shared_ptr<AsyncOperation> op;
        bool await_ready() const noexcept { return !op || op->IsDone(); }
        void Configure(detail::RoutineState& s) const {
            s.wait = detail::WaitKind::Operation;
            s.waitFrame = detail::WaitFrameForNow() - 1;
            s.operation = op;
        }
    };
    Awaiter a;
    a.op = std::move(op);
    return a;
}

// The scheduler of every started routine.
class Routines {
public:
    template <class T>
    static RoutineHandle Start(Routine<T> routine, Component* host, std::string name = {}) {
        auto handle = routine.Release();
        if (!handle) {
            return {};
        }
        return StartHandle(handle, &handle.promise(), host, std::move(name));
    }
    // On the process-wide host: lives until it ends or is stopped.
    template <class T> static RoutineHandle StartGlobal(Routine<T> routine, std::string name = {}) {
        return Start(std::move(routine), nullptr, std::move(name));
    }

    static void StopAllOn(Component* host);
    static void StopByName(Component* host, const std::string& name);

    // Frame-loop entry points.
    static void RunFramePass();
    static void RunEndOfFramePass();
    static void Clear();
    static std::size_t ActiveCount();

private:
    static RoutineHandle StartHandle(std::coroutine_handle<> handle, detail::PromiseBase* promise,
                                     Component* host, std::string name);
};

} // namespace engine
