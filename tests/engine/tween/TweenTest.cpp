/*
 * Pins down the life of a single tween: when it starts and completes, which values it writes, how
 * it loops, and how it can end early. The tests drive the manager by hand through Step or Update,
 * then read a local float that the tween sets by reference, along with counters raised in its
 * callbacks. Parameterised suites hold the timing, loop and ending rules as tables. Exact
 * comparisons mark values that must land without rounding error, while values on the way are
 * usually compared with a tolerance.
 */
#include "TweenFixture.h"
#include "engine/core/Math.h"
#include "tests/support/LogCapture.h"

#include <stdexcept>

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
using engine::Tweens;

namespace {

using tween_testing::kStep;
using Tween = tween_testing::TweenFixture;

// The completeFrame is the first frame whose number times step reaches duration.
struct TimingCase {
    double duration;
    double step;
    int completeFrame;
};

class TweenTiming : public tween_testing::TweenFixture, public ::testing::WithParamInterface<TimingCase> {};

// Stops one frame short to prove that the tween does not finish early, then takes the frame that
// must finish it. The five further steps show that completion is reported once and that the
// manager no longer counts the tween.
TEST_P(TweenTiming, CompletesOnTheFirstFrameThatReachesItsDurationWithTheExactEndValue) {
    const TimingCase& c = GetParam();
    float alpha = 0.0f;
    int completions = 0;
    auto fade = FloatTween(alpha, 1.0f, c.duration);
    fade->OnComplete([&] { ++completions; });
    Step(c.completeFrame - 1, c.step);
    EXPECT_TRUE(fade->IsActive());
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(completions, 0);
    Step(1, c.step);
    EXPECT_TRUE(fade->IsComplete());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(completions, 1);
    Step(5, c.step);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// Sums of 1/60 are not exact in binary, so cases such as 0.7 s at frame 42 guard against finishing
// a frame late through rounding. The last case overshoots: 0.1 steps give 0.2 and then 0.3 s
// against 0.25, and the value must still end at exactly 1.
INSTANTIATE_TEST_SUITE_P(FixedSteps, TweenTiming,
                         ::testing::Values(TimingCase{0.25, kStep, 15}, TimingCase{0.5, kStep, 30},
                                           TimingCase{0.7, kStep, 42}, TimingCase{0.1, kStep, 6},
                                           TimingCase{3.0, kStep, 180}, TimingCase{1.0, 1.0 / 30.0, 30},
                                           TimingCase{0.25, 0.1, 3}));

// At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 and Linear gives 0.5.
TEST_F(Tween, UsesTheDefaultEaseUnlessToldAndTheDefaultIsASetting) {
    float a = 0.0f;
    float b = 0.0f;
    FloatTween(a, 1.0f, 1.0);
    FloatTween(b, 1.0f, 1.0)->SetEase(Ease::Linear);
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(a, 0.75f) << "OutQuad at half time";
    EXPECT_FLOAT_EQ(b, 0.5f);

    // Tweens made after this Init take the new default, and InQuad at half time is 0.5 * 0.5 =
    // 0.25. The fixture's own Init around each test keeps the setting from leaking into others.
    TweenManager::Instance().Init({.defaultEase = Ease::InQuad});
    float c = 0.0f;
    FloatTween(c, 1.0f, 1.0);
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(c, 0.25f);
}

// The start value is read when the delay ends and not when the tween is made, so a change during
// the delay counts. Starting from 5 at 0.5 s, half of the way to 10 is 7.5; a start captured at
// creation would give 5 there.
TEST_F(Tween, CapturesTheStartValueWhenTheDelayEnds) {
    float x = 0.0f;
    int starts = 0;
    auto move = FloatTween(x, 10.0f, 1.0);
    move->SetDelay(0.5).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Step(2, 0.1);
    x = 5.0f; // changed during the delay
    Step(2, 0.1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x, 5.0f);
    Step(1, 0.1); // 0.5 s: the tween starts from 5
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(move->StartValue(), 5.0f);
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(x, 7.5f);
    Step(5, 0.1);
    EXPECT_EQ(x, 10.0f);
    EXPECT_TRUE(move->IsComplete());
    EXPECT_EQ(starts, 1);
}

// FromTo ignores the current 100 and runs from 2 to 4, passing 3 at half time. A relative end is
// added to the start value: 2 + 3 = 5.
TEST_F(Tween, FromAGivenStartAndRelativeEnd) {
    float x = 100.0f;
    auto fromTo = Tweens::FromTo<float>([&] { return x; }, [&](float v) { x = v; }, 2.0f, 4.0f, 1.0);
    fromTo->SetEase(Ease::Linear);
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(x, 3.0f);

    float y = 2.0f;
    auto relative = FloatTween(y, 3.0f, 1.0);
    relative->SetRelative();
    Step(10, 0.1);
    EXPECT_EQ(y, 5.0f);
}

// At frame 21 of 42 the linear fade is halfway, so red is (1 + 0.2) / 2 = 0.6. The position keeps
// the default ease and is checked only at the end. Both ends must equal the given components bit
// for bit, which interpolation of values like 0.2 or 3.3 need not give.
TEST_F(Tween, VectorsAndColoursReachTheirEndsExactly) {
    engine::Color color{1, 1, 1, 0};
    engine::Vec3 position{0, 0, 0};
    auto fade = Tweens::To<engine::Color>([&] { return color; }, [&](auto c) { color = c; },
                                          {0.2f, 0.4f, 0.6f, 1.0f}, 0.7);
    fade->SetEase(Ease::Linear);
    Tweens::To<engine::Vec3>([&] { return position; }, [&](auto p) { position = p; }, {3.3f, -1.1f, 7.7f},
                             0.7);
    Step(21);
    EXPECT_NEAR(color.a, 0.5f, 1e-5);
    EXPECT_NEAR(color.r, 0.6f, 1e-5);
    Step(21);
    EXPECT_EQ(color, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(position, (engine::Vec3{3.3f, -1.1f, 7.7f}));
}

// One row of the loop table, for a tween from 0 to 1 with loops of 1 s. The number of values also
// sets how long the test runs, so a row needs two values for each loop.
struct LoopCase {
    LoopType type;
    int loops;
    // At 0.5, 1.0, 1.5 s...; a Restart loop shows its next start at a loop boundary.
    std::vector<float> valuesEveryHalfSecond;
    int stepCompletes;
};

class TweenLoops : public tween_testing::TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// The step count must match the number of loops, while completion is reported once, after the
// last. The final value is compared exactly because it comes from the end of the tween, unlike the
// samples along the way.
TEST_P(TweenLoops, PlaysEachLoopAndReportsItsEnd) {
    const LoopCase& c = GetParam();
    float x = 0.0f;
    int steps = 0;
    int completions = 0;
    auto tween = FloatTween(x, 1.0f, 1.0);
    tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completions;
    });
    for (std::size_t i = 0; i < c.valuesEveryHalfSecond.size(); ++i) {
        Step(5, 0.1);
        EXPECT_NEAR(x, c.valuesEveryHalfSecond[i], 1e-5) << "at " << (i + 1) * 0.5 << " s";
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x, c.valuesEveryHalfSecond.back()) << "the last value is exact";
}

// Restart reads 0 at 1.0 and 2.0 s, where the next loop has already begun, but keeps 1 at the very
// end. Yoyo ends on 0 after an even number of loops and on 1 after an odd one. Incremental starts
// each loop where the last ended, so 1.5 s reads 1.5.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, {0.5f, 0, 0.5f, 0, 0.5f, 1}, 3},
                                           LoopCase{LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}, 2},
                                           LoopCase{LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}, 3},
                                           LoopCase{
                                               LoopType::Incremental, 3, {0.5f, 1, 1.5f, 2, 2.5f, 3}, 3}));

// The backward loop runs the same curve with time reversed: 0.8 * 0.8 = 0.64. Easing afresh from 1
// to 0 would give 1 - 0.2 * 0.2 = 0.96 instead.
TEST_F(Tween, YoyoPlaysTheEaseBackwards) {
    float x = 0.0f;
    FloatTween(x, 1.0f, 1.0)->SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(12, 0.1);
    EXPECT_FLOAT_EQ(x, 0.64f) << "at 0.2 s into the backward loop the curve is at 0.8";
}

// Loops of 0.5 s over 600 frames, or 10 s, give 20 step callbacks. Killing an endless tween runs
// OnKill but not OnComplete, and IsComplete stays false.
TEST_F(Tween, EndlessLoopsRunUntilKilled) {
    float x = 0.0f;
    int steps = 0;
    int completions = 0;
    int kills = 0;
    auto tween = FloatTween(x, 1.0f, 0.5);
    tween->SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; })
        .OnKill([&] { ++kills; });
    Step(600);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(steps, 20);
    tween->Kill();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsComplete());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    Step(10);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// The three ways to end a tween from outside; the test maps them to Kill(), Kill(true) and
// Complete().
enum class Ending { Kill, KillAndComplete, Complete };

// Expected outcome of one way of ending. OnKill is due once in every row, including a plain
// Complete, so it serves as the callback for any of these endings.
struct EndingCase {
    Ending how;
    bool reachesEnd;
    int completions;
    int kills;
};

class TweenEndings : public tween_testing::TweenFixture, public ::testing::WithParamInterface<EndingCase> {};

// Ends the tween at 0.3 s, where the linear value is 0.3. The operation is taken while the tween
// is still running, so IsDone shows that a waiter is released even by a plain kill. IsComplete
// tells the two outcomes apart, as IsActive is false after both.
TEST_P(TweenEndings, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    const EndingCase& c = GetParam();
    float x = 0.0f;
    int completions = 0;
    int kills = 0;
    auto tween = FloatTween(x, 1.0f, 1.0);
    tween->SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    auto operation = tween->AsOperation();
    Step(3, 0.1);
    switch (c.how) {
    case Ending::Kill:
        tween->Kill();
        break;
    case Ending::KillAndComplete:
        tween->Kill(true);
        break;
    case Ending::Complete:
        tween->Complete();
        break;
    }
    EXPECT_EQ(x, c.reachesEnd ? 1.0f : 0.3f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, c.kills);
    EXPECT_EQ(tween->IsComplete(), c.reachesEnd);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(operation->IsDone());
    // Ending twice changes nothing.
    tween->Kill(true);
    // By now the tween has ended, so neither call may move x to the end or repeat a callback, even
    // after a plain kill that stopped at 0.3.
    tween->Complete();
    Step(20, 0.1);
    EXPECT_EQ(x, c.reachesEnd ? 1.0f : 0.3f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, c.kills);
}

INSTANTIATE_TEST_SUITE_P(Ways, TweenEndings,
                         ::testing::Values(EndingCase{Ending::Kill, false, 0, 1},
                                           EndingCase{Ending::KillAndComplete, true, 1, 1},
                                           EndingCase{Ending::Complete, true, 1, 1}));

// Three default steps are 0.05 s, well inside the 2 s delay. Complete must still go through the
// start, so OnStart runs and the start value is captured as 4 before x jumps to 8.
TEST_F(Tween, CompleteDuringTheDelayStartsAndFinishes) {
    float x = 4.0f;
    int starts = 0;
    auto tween = FloatTween(x, 8.0f, 1.0);
    tween->SetDelay(2.0).OnStart([&] { ++starts; });
    Step(3);
    tween->Complete();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(x, 8.0f);
    EXPECT_FLOAT_EQ(tween->StartValue(), 4.0f);
}

// The 2 s spent paused do not count: 0.2 s before and 0.8 s after add up to the full duration.
TEST_F(Tween, PausedTweensHoldTheirTime) {
    float x = 0.0f;
    auto tween = FloatTween(x, 1.0f, 1.0);
    tween->SetEase(Ease::Linear);
    Step(2, 0.1);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    Step(20, 0.1);
    EXPECT_FLOAT_EQ(x, 0.2f);
    tween->Play();
    Step(8, 0.1);
    EXPECT_EQ(x, 1.0f);
}

// Update takes scaled time first and unscaled time second. The first five updates move only the
// unscaled tween, to 0.5. The next five add 5 * 0.05 = 0.25 s of game time, which the tween's own
// scale of 2 turns into 0.5 s, while the unscaled one reaches its end.
TEST_F(Tween, ScaledAndUnscaledTimeAndOwnTimeScale) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    float doubled = 0.0f;
    FloatTween(scaled, 1.0f, 1.0)->SetEase(Ease::Linear);
    FloatTween(unscaled, 1.0f, 1.0)->SetEase(Ease::Linear).SetUnscaledTime();
    FloatTween(doubled, 1.0f, 1.0)->SetEase(Ease::Linear).SetTimeScale(2.0);
    // The game is paused (time scale 0) while real time goes on.
    for (int i = 0; i < 5; ++i) {
        TweenManager::Instance().Update(0.0, 0.1);
    }
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // Slow motion: game time runs at half speed.
    for (int i = 0; i < 5; ++i) {
        TweenManager::Instance().Update(0.05, 0.1);
    }
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FLOAT_EQ(doubled, 0.5f);
}

// The alive check has to come before the setter in an update, since writing to a dead target is
// what it prevents; the count of writes proves this. Neither OnComplete nor OnKill runs,
// IsComplete stays false, and a later Complete does nothing.
TEST_F(Tween, DiesSilentlyWithItsTarget) {
    float x = 0.0f;
    bool alive = true;
    int callbacks = 0;
    int writes = 0;
    auto tween = Tweens::To<float>([&] { return x; },
                                   [&](float v) {
                                       ++writes;
                                       x = v;
                                   },
                                   1.0f, 1.0);
    tween->SetAliveCheck([&] { return alive; })
        .OnComplete([&] { ++callbacks; })
        .OnKill([&] { ++callbacks; })
        .OnUpdate([] {});
    auto operation = tween->AsOperation();
    Step(3);
    alive = false;
    const int writesBefore = writes;
    Step(1);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsComplete());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(operation->IsDone()) << "a routine waiting on it resumes";
    tween->Complete();
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(callbacks, 0);
}

// The two ints serve only as distinct addresses to key by. CompleteAll returns how many tweens it
// ended, and KillAll then finds 0 for the same target because completed tweens are no longer
// active.
TEST_F(Tween, KillAllAndCompleteAllByTarget) {
    int objectA = 0;
    int objectB = 0;
    float a1 = 0, a2 = 0, b = 0;
    int completions = 0;
    FloatTween(a1, 1.0f, 1.0)->SetTarget(&objectA).OnComplete([&] { ++completions; });
    FloatTween(a2, 1.0f, 1.0)->SetTarget(&objectA).OnComplete([&] { ++completions; });
    auto other = FloatTween(b, 1.0f, 1.0);
    other->SetTarget(&objectB);
    Step(3);
    EXPECT_EQ(TweenManager::Instance().CompleteAll(&objectA), 2);
    EXPECT_EQ(a1, 1.0f);
    EXPECT_EQ(a2, 1.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(other->IsActive());
    EXPECT_EQ(TweenManager::Instance().KillAll(&objectA), 0);
    EXPECT_EQ(TweenManager::Instance().KillAll(&objectB), 1);
    EXPECT_FALSE(other->IsActive());
    EXPECT_LT(b, 1.0f);
}

// The last KillAll counts the two tweens left after the one with the id "fade" is gone.
TEST_F(Tween, KillAllByIdAndEverything) {
    float a = 0, b = 0, c = 0;
    FloatTween(a, 1.0f, 1.0)->SetId("fade");
    FloatTween(b, 1.0f, 1.0)->SetId("move");
    FloatTween(c, 1.0f, 1.0);
    EXPECT_EQ(TweenManager::Instance().KillAllWithId("fade"), 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 2u);
    EXPECT_EQ(TweenManager::Instance().KillAll(), 2);
    Step(10);
    EXPECT_EQ(a + b + c, 0.0f) << "tweens killed before their first update never touch their values";
}

// The second tween is born inside the completion callback on frame 15 and must wait for the next
// frame, or it would use up a step before it existed. Its two-frame duration then gives 0.5 on
// frame 16 and 1 on frame 17.
TEST_F(Tween, ATweenCreatedDuringAnUpdateStartsInTheNextFrame) {
    float first = 0.0f;
    float second = 0.0f;
    std::shared_ptr<engine::ValueTween<float>> next;
    FloatTween(first, 1.0f, 0.25)->OnComplete([&] {
        next = FloatTween(second, 1.0f, 2 * kStep);
        next->SetEase(Ease::Linear).OnStart([&] { EXPECT_EQ(frame_, 16); });
    });
    Step(15);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->IsStarted());
    EXPECT_EQ(second, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(second, 0.5f);
    Step(1);
    EXPECT_EQ(second, 1.0f);
}

// The counterpart: a tween made between updates takes the whole next step, with no idle first
// frame.
TEST_F(Tween, ATweenCreatedBeforeTheUpdateMovesInThatUpdate) {
    float x = 0.0f;
    FloatTween(x, 1.0f, 1.0)->SetEase(Ease::Linear);
    Step(1, 0.1);
    EXPECT_FLOAT_EQ(x, 0.1f);
}

// The operation reports back only after the end value is written, so x already reads 1 in the
// callback. Asking for the operation again after the end gives one that is done.
TEST_F(Tween, OperationCompletesWithTheTween) {
    float x = 0.0f;
    auto tween = FloatTween(x, 1.0f, 0.25);
    int resumed = 0;
    tween->AsOperation()->OnCompleted([&] {
        ++resumed;
        EXPECT_EQ(x, 1.0f);
    });
    Step(14);
    EXPECT_EQ(resumed, 0);
    Step(1);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(tween->AsOperation()->IsDone());
}

// A loop of no length that repeats without end could never run out of loops, so zero duration has
// to win over SetLoops(-1) and complete once.
TEST_F(Tween, ZeroDurationCompletesOnItsFirstUpdate) {
    float x = 0.0f;
    int completions = 0;
    FloatTween(x, 3.0f, 0.0)->SetLoops(-1).OnComplete([&] { ++completions; });
    Step(1);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(completions, 1);
}

// The exception must not escape from Update: the tween that threw is ended and the message logged,
// while the other one goes on to finish at frame 15.
TEST_F(Tween, AThrowingCallbackKillsOnlyItsTween) {
    testing_support::LogCapture log;
    float a = 0.0f;
    float b = 0.0f;
    auto bad = FloatTween(a, 1.0f, 1.0);
    bad->OnUpdate([] { throw std::runtime_error("broken"); });
    auto good = FloatTween(b, 1.0f, 0.25);
    Step(15);
    EXPECT_FALSE(bad->IsActive());
    EXPECT_TRUE(good->IsComplete());
    EXPECT_TRUE(log.Contains("broken"));
}

// The first tween completes at frame 6 and removes two others while the manager is still in its
// update pass. Sixty frames would have brought b and c to 1, so staying below shows that they
// really stopped.
TEST_F(Tween, KillingOtherTweensFromACallbackIsSafe) {
    int target = 0;
    float a = 0, b = 0, c = 0;
    FloatTween(a, 1.0f, 0.1)->OnComplete([&] { TweenManager::Instance().KillAll(&target); });
    FloatTween(b, 1.0f, 1.0)->SetTarget(&target);
    FloatTween(c, 1.0f, 1.0)->SetTarget(&target);
    Step(60);
    EXPECT_EQ(a, 1.0f);
    EXPECT_LT(b, 1.0f);
    EXPECT_LT(c, 1.0f);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

} // namespace
