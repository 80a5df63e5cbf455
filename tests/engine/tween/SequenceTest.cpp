/*
 * Checks timelines built from tweens, gaps and callbacks by stepping the manager in fixed steps
 * and comparing values and the frames on which events fell. A test builds a sequence, adds its
 * children before the first step, then steps and looks at the outcome. Mark and Child hook
 * recording into the callbacks, which read the frame_ counter that Step raises before each update.
 * With the default step, time t falls on frame 60t, so 0.25 s is frame 15. The tweens write to
 * test locals by reference, so those locals must live as long as the stepping goes on.
 */
#include "TweenFixture.h"
#include "tests/support/LogCapture.h"

#include <map>
#include <string>

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
using engine::Tweens;

namespace {

using tween_testing::kStep;

// Records the frame of every named event.
class SequenceTest : public tween_testing::TweenFixture {
protected:
    // The returned callback reads frame_ when it fires, not when it is made. An entry in frames_
    // appears only on the first firing, which lets tests use count() == 0 to prove that an event
    // never happened.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { frames_[name].push_back(frame_); };
    }
    // Takes over the tween's OnStart and OnComplete for recording under "<name>.start" and
    // "<name>.complete". The value is held by reference and must outlive the tween.
    std::shared_ptr<engine::ValueTween<float>> Child(const std::string& name, float& value, float end,
                                                     double duration) {
        auto tween = FloatTween(value, end, duration);
        tween->OnStart(Mark(name + ".start")).OnComplete(Mark(name + ".complete"));
        return tween;
    }
    // Reading with operator[] inserts an empty entry, so checks for an absent event go through
    // count() instead.
    std::map<std::string, std::vector<int>> frames_;
};

// Append places a child at the current end of the timeline, Join at the start of the last appended
// child, and Insert at an absolute time. Here the end moves from 0.25 to 0.75 to 1.00, while j, c
// and the callback at 0.1 fit inside and add no length.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksHappenOnTheirFrames) {
    float a = 0, j = 0, b = 0, c = 0;
    auto sequence = Tweens::NewSequence();
    sequence
        ->Append(Child("a", a, 1, 0.25))              // 0.00 .. 0.25
        .Join(Child("j", j, 1, 0.1))                  // 0.00 .. 0.10
        .AppendInterval(0.5)                          // 0.25 .. 0.75
        .Append(Child("b", b, 1, 0.25))               // 0.75 .. 1.00
        .AppendCallback(Mark("end callback"))         // 1.00
        .InsertCallback(0.1, Mark("callback at 0.1")) // 0.10
        .Insert(0.5, Child("c", c, 1, 0.25));         // 0.50 .. 0.75
    sequence->OnComplete(Mark("sequence.complete"));
    EXPECT_DOUBLE_EQ(sequence->Duration(), 1.0);
    Step(70);
    // Frames are the times in seconds multiplied by 60: 0.1 gives 6, 0.5 gives 30, 0.75 gives 45.
    // Children at time 0 start on frame 1, the first update. At 45 one child completes and the
    // next starts in the same frame. Comparing whole maps also shows that nothing fired twice in
    // the ten frames after the end.
    const std::map<std::string, std::vector<int>> expected{
        {"a.start", {1}},       {"a.complete", {15}},        {"j.start", {1}},
        {"j.complete", {6}},    {"callback at 0.1", {6}},    {"c.start", {30}},
        {"c.complete", {45}},   {"b.start", {45}},           {"b.complete", {60}},
        {"end callback", {60}}, {"sequence.complete", {60}},
    };
    EXPECT_EQ(frames_, expected);
    // The exact sum holds only if all four children land on 1 without rounding error.
    EXPECT_EQ(a + j + b + c, 4.0f);
}

// The second scale tween has no given start; it reads the value when its turn comes, so it shrinks
// from 2.2 back to 2. The dim tween is inserted at 0 and spans both halves, adding nothing to the
// 0.5 s length. Frame 15 must show the exact peak, frame 29 is still above home, and frame 30 ends
// it.
TEST_F(SequenceTest, WindowOpenPopsToTenPercentOverAndSettles) {
    float scale = 0.0f;
    float dim = 0.0f;
    const float home = 2.0f;
    auto sequence = Tweens::NewSequence();
    sequence->Append(FloatTween(scale, home * 1.1f, 0.25))
        .Append(FloatTween(scale, home, 0.25))
        .Insert(0.0, FloatTween(dim, 1.0f, 0.5));
    Step(15);
    EXPECT_EQ(scale, home * 1.1f);
    EXPECT_LT(dim, 1.0f);
    Step(14);
    EXPECT_TRUE(sequence->IsActive());
    EXPECT_GT(scale, home);
    Step(1);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_EQ(scale, home);
    EXPECT_EQ(dim, 1.0f);
}

TEST_F(SequenceTest, WindowOpenWithDelayStartsToGrowAfterTheFadeAndTheDelay) {
    float scale = 0.0f;
    float dim = 0.0f;
    auto sequence = Tweens::NewSequence();
    sequence->Insert(0.0, FloatTween(dim, 1.0f, 0.25))
        .AppendInterval(1.0)
        .Append(FloatTween(scale, 1.1f, 0.25))
        .Append(FloatTween(scale, 1.0f, 0.25));
    EXPECT_DOUBLE_EQ(sequence->Duration(), 1.75);
    Step(15);
    EXPECT_EQ(dim, 1.0f);
    Step(60); // 1.25 s
    EXPECT_EQ(scale, 0.0f);
    Step(1);
    EXPECT_GT(scale, 0.0f);
    Step(28);
    EXPECT_TRUE(sequence->IsActive());
    Step(1); // 1.75 s
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_EQ(scale, 1.0f);
}

// Half of the fade in gives 0.5 cubed = 0.125. Halfway through the fade out, OutCubic has covered
// 1 - 0.125 = 0.875 of the way from 1 to 0, which leaves 0.125 again. An ease applied to the
// sequence's own time as well would shift both numbers.
TEST_F(SequenceTest, TimelineIsLinearWhileTheChildrenKeepTheirEases) {
    float alpha = 0.0f;
    auto fadeIn = FloatTween(alpha, 1.0f, 1.0);
    fadeIn->SetEase(Ease::InCubic);
    auto fadeOut = FloatTween(alpha, 0.0f, 2.0);
    fadeOut->SetEase(Ease::OutCubic);
    auto flash = Tweens::NewSequence();
    flash->Append(fadeIn).Append(fadeOut);
    Step(30);
    EXPECT_FLOAT_EQ(alpha, 0.125f);
    Step(30);
    EXPECT_EQ(alpha, 1.0f);
    Step(60); // 1 s into the 2 s OutCubic fade
    EXPECT_FLOAT_EQ(alpha, 0.125f);
    Step(60);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_TRUE(flash->IsComplete());
}

// Both endings happen at frame 10, with a under way and b not yet started. A plain kill leaves a
// where it is and skips the rest; Kill(true) plays out the callback and b as well. The kill
// callbacks of the sequence and of a run either way. The frame_ counter is not reset between the
// two rounds, so the checks count events and not frame numbers.
TEST_F(SequenceTest, KillStopsTheChildrenAndCompleteRunsThemToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        frames_.clear();
        float a = 0, b = 0;
        auto sequence = Tweens::NewSequence();
        auto first = Child("a", a, 1, 0.5);
        first->OnKill(Mark("a.kill"));
        sequence->Append(first).AppendCallback(Mark("callback")).Append(Child("b", b, 1, 0.5));
        sequence->OnComplete(Mark("sequence.complete")).OnKill(Mark("sequence.kill"));
        Step(10);
        sequence->Kill(complete);
        EXPECT_FALSE(sequence->IsActive());
        EXPECT_EQ(frames_.count("sequence.kill"), 1u);
        EXPECT_EQ(frames_.count("a.kill"), 1u);
        EXPECT_EQ(frames_.count("sequence.complete"), complete ? 1u : 0u);
        EXPECT_EQ(frames_.count("callback"), complete ? 1u : 0u);
        EXPECT_EQ(frames_.count("b.complete"), complete ? 1u : 0u);
        EXPECT_EQ(a == 1.0f, complete);
        EXPECT_EQ(b == 1.0f, complete);
        const float aAfter = a;
        // Ten frames plus sixty pass the end of the 1 s timeline, so a child still being driven
        // would have moved by now.
        Step(60);
        EXPECT_EQ(a, aAfter);
    }
}

// One loop lasts 0.5 s and its callback sits at 0.25. Six steps reach 0.6 s, which is 0.1 s into
// the second loop, so x is 0.1 / 0.5 = 0.2 and the callback has run once. At 0.8 s the second pass
// has crossed its callback, and at 1.5 s the third loop ends on 1 instead of wrapping to 0.
TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    float x = 0.0f;
    int callbacks = 0;
    int steps = 0;
    auto move = FloatTween(x, 1.0f, 0.5);
    move->SetEase(Ease::Linear);
    auto looping = Tweens::NewSequence();
    looping->Append(move).InsertCallback(0.25, [&] { ++callbacks; });
    looping->SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
    Step(6, 0.1);
    EXPECT_FLOAT_EQ(x, 0.2f) << "replays from the start value captured at the first start";
    EXPECT_EQ(callbacks, 1);
    Step(2, 0.1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(steps, 1);
    Step(7, 0.1);
    EXPECT_TRUE(looping->IsComplete());
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);
}

// The backward loop covers 1 s to 2 s. At 1.5 s the playhead is halfway back, giving 0.5, and the
// sequence ends at the start value of 0.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float x = 0.0f;
    auto move = FloatTween(x, 1.0f, 1.0);
    move->SetEase(Ease::Linear);
    auto sequence = Tweens::NewSequence();
    sequence->Append(move).SetLoops(2, LoopType::Yoyo);
    Step(7, 0.1);
    EXPECT_FLOAT_EQ(x, 0.7f);
    Step(8, 0.1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(5, 0.1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(sequence->IsComplete());
}

// One loop takes 0.5 + 0.5 = 1 s, so 600 frames complete ten. KillAll counts 1 because the
// children are not counted beside their sequence.
TEST_F(SequenceTest, EndlessSequenceIsKilledCleanly) {
    float x = 0.0f;
    int steps = 0;
    auto sequence = Tweens::NewSequence();
    sequence->Append(FloatTween(x, 1.0f, 0.5)).Append(FloatTween(x, 0.0f, 0.5));
    sequence->SetLoops(-1).OnStepComplete([&] { ++steps; });
    Step(600);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(sequence->IsActive());
    EXPECT_EQ(TweenManager::Instance().KillAll(), 1);
    EXPECT_FALSE(sequence->IsActive());
}

// The dead child keeps its slot in the timeline, so b still starts at frame 30 and not as soon as
// a drops out. No completion is recorded for a, and its value stays as it was at frame 10.
TEST_F(SequenceTest, AChildWhoseTargetDiesIsSkippedSilentlyAndTheTimelineGoesOn) {
    float a = 0, b = 0;
    bool aAlive = true;
    auto first = Child("a", a, 1, 0.5);
    first->SetAliveCheck([&] { return aAlive; });
    auto sequence = Tweens::NewSequence();
    sequence->Append(first).Append(Child("b", b, 1, 0.5));
    Step(10);
    aAlive = false;
    const float aBefore = a;
    Step(50);
    EXPECT_EQ(a, aBefore);
    EXPECT_EQ(frames_.count("a.complete"), 0u);
    EXPECT_EQ(frames_["b.start"], std::vector<int>{30});
    EXPECT_EQ(frames_["b.complete"], std::vector<int>{60});
}

// The alive check is found false on the next update. The sequence then ends without its OnKill
// callback, yet the operation is done, so whoever waits on it is released.
TEST_F(SequenceTest, TheSequenceDiesWithItsTarget) {
    float a = 0;
    bool alive = true;
    int callbacks = 0;
    auto sequence = Tweens::NewSequence();
    sequence->Append(FloatTween(a, 1, 1.0)).SetAliveCheck([&] { return alive; }).OnKill([&] { ++callbacks; });
    auto operation = sequence->AsOperation();
    Step(5);
    alive = false;
    Step(1);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(callbacks, 0);
}

// Kill and Complete on a nested child each log a line and change nothing. After 30 frames the
// default OutQuad ease gives 1 - 0.5 * 0.5 = 0.75; if the manager also drove the child, it would
// have finished by then.
TEST_F(SequenceTest, ChildrenBelongToTheSequence) {
    testing_support::LogCapture log;
    float a = 0, b = 0;
    auto child = FloatTween(a, 1.0f, 1.0);
    auto sequence = Tweens::NewSequence();
    sequence->Append(child);
    EXPECT_TRUE(child->IsNested());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1u);
    child->Kill();
    child->Complete();
    EXPECT_EQ(log.Lines().size(), 2u) << "nested tweens are not ended on their own";
    Step(30);
    EXPECT_TRUE(child->IsActive());
    EXPECT_FLOAT_EQ(a, 0.75f) << "driven once per frame, by the sequence only";

    // Additions after the start are refused.
    sequence->Append(FloatTween(b, 1.0f, 1.0));
    EXPECT_DOUBLE_EQ(sequence->Duration(), 1.0);
    EXPECT_TRUE(log.Contains("has started"));
}

// The frame check sits inside the callback, so the count at the end is needed to prove that it ran
// at all.
TEST_F(SequenceTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.5, [&] {
        ++calls;
        EXPECT_EQ(frame_, 30);
    });
    Step(60);
    EXPECT_EQ(calls, 1);
}

// The join puts the delayed tween at 0.25 beside the inner sequence, and its own 0.25 s delay
// moves its start to 0.5. The delay counts towards the length, hence 0.75. At frame 30 the inner
// sequence is done while y has started but made no progress, so it still reads 0.
TEST_F(SequenceTest, NestedSequencesAndDelayedChildren) {
    float x = 0.0f;
    float y = 0.0f;
    auto inner = Tweens::NewSequence();
    inner->Append(FloatTween(x, 1.0f, 0.25));
    auto delayed = FloatTween(y, 1.0f, 0.25);
    delayed->SetDelay(0.25).OnStart(Mark("y.start"));
    auto outer = Tweens::NewSequence();
    outer->AppendInterval(0.25).Append(inner).Join(delayed);
    EXPECT_DOUBLE_EQ(outer->Duration(), 0.75);
    Step(30);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_TRUE(inner->IsComplete());
    Step(15);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(frames_["y.start"], std::vector<int>{30});
    EXPECT_TRUE(outer->IsComplete());
}

} // namespace
