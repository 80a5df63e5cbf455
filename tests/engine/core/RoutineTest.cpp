/*
 * Drives coroutines through the engine's frame loop and checks when they resume, how results and
 * exceptions travel, and what ends them. A routine runs at once up to its first wait, and later
 * steps happen while RunFrames or RunSeconds advances the virtual clock. The tests record progress
 * through pointers to locals or to the fixture's trace, which must outlive the routines that write
 * to them.
 */
#include "engine/core/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public testing_support::EngineFixture {
public:
    Host* MakeHost(const std::string& name = "Host") {
        return GameObject::Create(name)->AddComponent<Host>();
    }
    std::vector<std::string> trace;

    // The frame number is added to the text so that a test can check both the order of events and
    // the frame in which each one happened.
    void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// Passes through three kinds of wait in turn and notes the frame after each, so one trace shows
// when every wait ended.
Routine<> Steps(RoutineTest* t, std::vector<std::string>* out) {
    out->push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    out->push_back("next@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    out->push_back("eof@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{0.25};
    out->push_back("seconds@" + std::to_string(Time::frameCount()));
    (void)t;
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndWaitsResumeOnTheVirtualClock) {
    auto* host = MakeHost();
    auto handle = host->StartRoutine(Steps(this, &trace));
    // The first entry is there before any frame has run, because StartRoutine executes the body up
    // to its first co_await.
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0"}));
    RunFrames(20);
    // Frame 1 resumes the next-frame wait and its end of frame; 0.25 s later at 60 fps is 15 frames on.
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "next@1", "eof@1", "seconds@16"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, ScaledAndUnscaledSecondsDifferUnderTimeScale) {
    auto* host = MakeHost();
    bool scaled = false, unscaled = false;
    // The lambda captures nothing and takes its state as a parameter. Parameters are copied into
    // the coroutine frame, whereas captures live in the closure, a temporary that is gone when
    // this statement ends, so using them after a wait would read freed memory.
    host->StartRoutine([](bool* flag) -> Routine<> {
        co_await WaitForSeconds{0.5};
        *flag = true;
    }(&scaled));
    host->StartRoutine([](bool* flag) -> Routine<> {
        co_await WaitForSecondsRealtime{0.5};
        *flag = true;
    }(&unscaled));
    Time::setTimeScale(0.5f);
    // At half speed 0.55 real seconds are 0.275 scaled ones, which finishes the realtime wait but
    // not the scaled one. The next 0.5 s bring the scaled total to 0.525, past the 0.5 it waits
    // for.
    RunSeconds(0.55);
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    RunSeconds(0.5);
    EXPECT_TRUE(scaled);
}

// Waits a frame before finishing, so the result or exception reaches the parent after a real
// suspension and not during the first call.
Routine<int> Child(bool fail) {
    co_await NextFrame{};
    if (fail) {
        throw std::runtime_error("child failed");
    }
    co_return 42;
}

TEST_F(RoutineTest, NestedRoutinePassesResultAndException) {
    auto* host = MakeHost();
    int result = 0;
    std::string caught;
    host->StartRoutine([](int* r, std::string* c) -> Routine<> {
        *r = co_await Child(false);
        // An exception that leaves the child is rethrown at the parent's co_await, so an ordinary
        // try block around it works.
        try {
            co_await Child(true);
        } catch (const std::exception& e) {
            *c = e.what();
        }
    }(&result, &caught));
    // The two children wait one frame each, one after the other, so three frames are enough for
    // both.
    RunFrames(3);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(caught, "child failed");
}

TEST_F(RoutineTest, UncaughtExceptionEndsOnlyThatRoutineAndIsLoggedWithHostName) {
    testing_support::LogCapture log;
    auto* host = MakeHost("Thrower");
    int ticks = 0;
    host->StartRoutine([]() -> Routine<> {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }());
    host->StartRoutine([](int* t) -> Routine<> {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    }(&ticks));
    RunFrames(3);
    EXPECT_TRUE(log.Contains("on 'Thrower' (Host) failed: bad step"));
    // One tick on starting and one in each of three frames make 4, so the failure of the other
    // routine on the same host did not disturb this one.
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, ConditionWaitAndWaitingOnAnotherRoutine) {
    auto* host = MakeHost();
    bool go = false;
    auto worker =
        host->StartRoutine([](bool* g) -> Routine<> { co_await WaitUntil{[g] { return *g; }}; }(&go));
    host->StartRoutine([](RoutineHandle w, RoutineTest* t) -> Routine<> {
        co_await w;
        t->Mark("after-worker");
    }(worker, this));
    RunFrames(3);
    EXPECT_TRUE(trace.empty());
    go = true;
    // The worker's condition becomes true in frame 4, and the routine waiting on its handle
    // resumes within that same frame.
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"after-worker@4"}));
}

TEST_F(RoutineTest, RoutinesStopWhenHostIsDeactivatedOrDestroyed) {
    int a = 0, b = 0;
    // This closure has no captures either, so the counter reaches the coroutine as a parameter and
    // several routines can be started from it.
    auto counter = [](int* n) -> Routine<> {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    auto* hostA = MakeHost("A");
    auto* hostB = MakeHost("B");
    hostA->StartRoutine(counter(&a));
    hostB->StartRoutine(counter(&b));
    RunFrames(2);
    hostA->gameObject()->SetActive(false);
    Destroy(hostB->gameObject());
    RunFrames(3);
    hostA->gameObject()->SetActive(true);
    RunFrames(2);
    // One count on starting and two frames make 3. Deactivating the host ends the routine for
    // good, so switching the object on again adds nothing.
    EXPECT_EQ(a, 3);
    // Destroy takes effect at the end of the next frame, so B ticks once more.
    EXPECT_EQ(b, 4);
    EXPECT_EQ(Routines::ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveHostIsRefusedAndNamedRoutinesStop) {
    testing_support::LogCapture log;
    auto* host = MakeHost("Sleepy");
    host->gameObject()->SetActive(false);
    auto refused = host->StartRoutine([]() -> Routine<> { co_await NextFrame{}; }());
    EXPECT_FALSE(refused.IsValid());
    EXPECT_TRUE(log.Contains("the game object 'Sleepy' is inactive"));
    host->gameObject()->SetActive(true);
    int n = 0;
    host->StartRoutine("tick", [](int* c) -> Routine<> {
        for (;;) {
            ++*c;
            co_await NextFrame{};
        }
    }(&n));
    // The count is 1 on starting and 3 after two frames. It must still be 3 after StopRoutine and
    // two further frames.
    RunFrames(2);
    host->StopRoutine("tick");
    RunFrames(2);
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, AwaitsAnAsyncOperationAndGlobalRoutinesOutliveObjects) {
    auto op = std::make_shared<ManualOperation>();
    bool resumed = false;
    // The shared pointer is passed by value, so the coroutine frame holds its own reference to the
    // operation while it waits. No host is given, which leaves the routine independent of any
    // component.
    Routines::StartGlobal([](std::shared_ptr<ManualOperation> o, bool* r) -> Routine<> {
        co_await o;
        *r = true;
    }(op, &resumed));
    RunFrames(2);
    EXPECT_FALSE(resumed);
    op->Complete();
    RunFrames(1);
    EXPECT_TRUE(resumed);
}

} // namespace
