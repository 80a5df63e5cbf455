/*
 * Checks the gesture layer itself: how a stroke is classified, what a finger records, and how
 * input sources are switched off. Input comes from scripts, from raw pointer events or from the
 * mouse simulator, and takes effect when a frame runs. Results are read from the fixture's
 * counters and the current finger list.
 */
#include "GestureFixture.h"

#include "engine/input/Gestures.h"

using namespace engine;
using input_testing::GestureFixture;

namespace {

// Describes one straight stroke and how often each gesture should fire. The direction is compared
// when a swipe is expected and ignored otherwise.
struct StrokeCase {
    const char* name;
    Vec2 from, to;
    double seconds;
    int taps, holds, swipes;
    SwipeDirection direction = SwipeDirection::Left;
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class TouchInputStrokes : public GestureFixture, public ::testing::WithParamInterface<StrokeCase> {};

// Defaults: tap up to 0.2 s and 20 units; hold after 0.5 s within 20 units;
// swipe at least 50 units within 0.5 s at 200 units/s or more.
TEST_P(TouchInputStrokes, ClassifiesTapHoldAndSwipe) {
    const auto& c = GetParam();
    Play(FingerScript::Swipe(c.from, c.to, c.seconds));
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(holds, c.holds);
    EXPECT_EQ(swipes, c.swipes);
    EXPECT_EQ(ups, 1);
    if (c.swipes) {
        EXPECT_EQ(lastSwipe, c.direction);
    }
    // A finger must leave the list once it is lifted, whatever gesture it made.
    EXPECT_TRUE(TouchInput::Fingers().empty());
}

// The rows lie on either side of the limits. 40 units in 0.1 s are over the 20 for a tap but under
// the 50 for a swipe. 80 units in 0.45 s are far enough, but at about 178 units/s too slow. 60
// units in 0.7 s are too far for a hold and too late for a swipe. SwipeUp moves 20 sideways and
// 300 up, and the larger part decides.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchInputStrokes,
    ::testing::Values(StrokeCase{"QuickTap", {500, 500}, {500, 500}, 0.1, 1, 0, 0},
                      StrokeCase{"TapWithSmallSlip", {500, 500}, {515, 500}, 0.1, 1, 0, 0},
                      StrokeCase{"TooFarForTapTooShortForSwipe", {500, 500}, {540, 500}, 0.1, 0, 0, 0},
                      StrokeCase{"TooLongForTap", {500, 500}, {500, 500}, 0.3, 0, 0, 0},
                      StrokeCase{"RestingIsHold", {500, 500}, {500, 500}, 0.7, 0, 1, 0},
                      StrokeCase{"DriftingIsNoHold", {500, 500}, {560, 500}, 0.7, 0, 0, 0},
                      StrokeCase{"SwipeRight", {500, 500}, {800, 500}, 0.2, 0, 0, 1, SwipeDirection::Right},
                      StrokeCase{"SwipeUp", {500, 500}, {520, 200}, 0.2, 0, 0, 1, SwipeDirection::Up},
                      StrokeCase{"SwipeLeft", {900, 500}, {700, 510}, 0.3, 0, 0, 1, SwipeDirection::Left},
                      StrokeCase{"SlowDragIsNoSwipe", {500, 500}, {580, 500}, 0.45, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureFixture, FingerTracksAgeDeltasAndScaledDistance) {
    std::shared_ptr<TouchFinger> seen;
    PointerInput::PushDown(3, {100, 100});
    Frames(1);
    // The shared pointer keeps hold of one finger object, and the later frames update that same
    // object.
    seen = TouchInput::MostRecentFinger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->down);
    EXPECT_EQ(seen->index, 3);
    PointerInput::PushMove(3, {130, 60});
    Frames(1);
    EXPECT_FALSE(seen->down);
    // The age is 0 in the frame the finger goes down, so one frame later it is a single step.
    EXPECT_NEAR(seen->age, kStep, 1e-6);
    // The move of 30 and -40 pixels has a length of 50, the distance expected below.
    EXPECT_EQ(seen->ScreenDelta(), (Vec2{30, -40}));
    EXPECT_NEAR(seen->ScaledDistanceMoved(), 50, 1e-4) << "1080 pixels high: one unit a pixel";
    Frames(1);
    // The delta covers one frame, so a frame without movement brings it back to zero.
    EXPECT_EQ(seen->ScreenDelta(), (Vec2{0, 0}));

    // On the tablet a pixel is 1080 / 1536 units; a known density overrides that.
    Screen::SetSize(Screen::kTabletWidth, Screen::kTabletHeight);
    // The distance is scaled when asked for, so the new screen size counts without running a
    // frame: 50 pixels become about 35 units.
    EXPECT_NEAR(seen->ScaledDistanceMoved(), 50 * 1080.0f / 1536.0f, 1e-3);
    TouchInput::SetScreenDpi(400);
    // At 400 dots per inch a pixel is half a unit, so 50 pixels give 25 whatever the screen size.
    EXPECT_NEAR(seen->ScaledDistanceMoved(), 25, 1e-4);
}

TEST_F(GestureFixture, DoubleTapCountsWithinTimeAndDistance) {
    Tap({500, 500});
    EXPECT_EQ(lastTapCount, 1);
    Frames(3);
    // Three frames later and about 11 units away, this tap still continues the series.
    Tap({510, 505});
    EXPECT_EQ(lastTapCount, 2);
    Tap({505, 500});
    EXPECT_EQ(lastTapCount, 3);
    Frames(30); // half a second: too late
    Tap({505, 500});
    EXPECT_EQ(lastTapCount, 1);
    // The distance from the previous tap is 195 units, so the count starts again at 1 although
    // hardly any time has passed.
    Tap({700, 500}); // soon, but too far away
    EXPECT_EQ(lastTapCount, 1);
    // Each of the five taps fires the event, whether it continues a series or starts a new one.
    EXPECT_EQ(taps, 5);
}

TEST_F(GestureFixture, HoldFiresOnceWhileTheFingerStays) {
    PointerInput::PushDown(0, {300, 300});
    Frames(29); // age 28/60 s
    EXPECT_EQ(holds, 0);
    // Five more frames bring the age to 33/60 s, past the hold time of 0.5 s.
    Frames(5);
    EXPECT_EQ(holds, 1);
    Frames(60);
    EXPECT_EQ(holds, 1);
    PointerInput::PushUp(0, {300, 300});
    Frames(1);
    // The finger was down far longer than a tap allows, so lifting it adds no tap.
    EXPECT_EQ(taps, 0);
}

TEST_F(GestureFixture, SwitchedOffSourcesAreIgnoredAndReleaseTheirFingers) {
    TouchInput::useMouse = false;
    Tap({100, 100}); // finger 0 is the mouse / primary pointer
    EXPECT_EQ(taps, 0);
    // With its source off, the pointer did not become a finger at all, so there is no finger up
    // either.
    EXPECT_EQ(ups, 0);
    TouchInput::useMouse = true;

    PointerInput::PushDown(5, {100, 100}); // another id is touch
    Frames(1);
    ASSERT_EQ(TouchInput::Fingers().size(), 1u);
    TouchInput::SetAllInput(false);
    Frames(1);
    EXPECT_TRUE(TouchInput::Fingers().empty());
    EXPECT_EQ(ups, 1) << "a finger of a switched-off source ends with a finger up";
    // The finger has already ended, so the real release of the pointer must not raise a second
    // finger up.
    PointerInput::PushUp(5, {100, 100});
    Frames(1);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(ups, 1);
    TouchInput::SetAllInput(true);
    Tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(GestureFixture, PinchScaleFromTwoScriptedFingers) {
    // PinchScale gives the change since the last frame, so multiplying the values yields the ratio
    // over the whole gesture. For 200 to 500 pixels that is 2.5.
    float product = 1;
    ScopedSubscription<const TouchFinger&> sub(TouchInput::onFingerUpdate, [&](const TouchFinger& f) {
        // Once per frame: on the update of the most recent finger.
        if (TouchInput::MostRecentFinger().get() == &f) {
            // The update event fires for each finger, so without the check above both fingers
            // would multiply in the same change.
            product *= Gestures::PinchScale(TouchInput::Fingers());
        }
    });
    Play(FingerScript::Pinch({1000, 500}, 200, 500, 0.5));
    // The last frame lifts both fingers, so its move is not measured by the update.
    EXPECT_NEAR(product, 2.5f, 0.2f);
    product = 1;
    Play(FingerScript::Pinch({1000, 500}, 400, 100, 0.5));
    // Closing from 400 to 100 pixels is a ratio of 0.25, and the bounds leave room for the
    // unmeasured last move.
    EXPECT_LT(product, 0.3f);
    EXPECT_GT(product, 0.2f);
}

TEST_F(GestureFixture, MouseSimulatorMirrorsASecondFingerForPinch) {
    // The point where the button goes down becomes the pivot, and the second finger is the mouse
    // position mirrored through it.
    MouseTouchSimulator::ButtonDown(MouseTouchSimulator::Button::Right, {600, 500}, false);
    Frames(1);
    EXPECT_EQ(TouchInput::Fingers().size(), 1u) << "no second finger until the mouse leaves the pivot";
    MouseTouchSimulator::Motion({700, 500}, false);
    Frames(1);
    auto fingers = TouchInput::Fingers();
    ASSERT_EQ(fingers.size(), 2u);
    // Mirroring 700 through the pivot at 600 gives 2 * 600 - 700 = 500.
    EXPECT_EQ(fingers[1]->screenPosition, (Vec2{500, 500}));
    MouseTouchSimulator::Motion({800, 500}, false);
    Frames(1);
    // The fingers were at 700 and 500 and are now at 800 and 400, so their distance doubles from
    // 200 to 400.
    EXPECT_NEAR(Gestures::PinchScale(TouchInput::Fingers()), 2.0f, 1e-4);
    MouseTouchSimulator::ButtonUp(MouseTouchSimulator::Button::Right, {800, 500});
    Frames(1);
    EXPECT_TRUE(TouchInput::Fingers().empty());

    // Left button with Ctrl: the same, and letting Ctrl go lifts the second finger.
    MouseTouchSimulator::ButtonDown(MouseTouchSimulator::Button::Left, {600, 500}, true);
    MouseTouchSimulator::Motion({650, 500}, true);
    Frames(1);
    EXPECT_EQ(TouchInput::Fingers().size(), 2u);
    MouseTouchSimulator::Motion({660, 500}, false);
    Frames(1);
    EXPECT_EQ(TouchInput::Fingers().size(), 1u);
    // The left button is still down here. The fixture's clean-up resets the simulator, so the
    // press does not carry over into the next test.
    TouchInput::useSimulator = false;
    MouseTouchSimulator::Motion({670, 500}, true);
    Frames(1);
    EXPECT_EQ(TouchInput::Fingers().size(), 1u) << "simulated input switched off";
}

} // namespace
