/*
 * Evaluates keyframe curves and compares them with values worked out by hand. The tests take the
 * shape inside a segment first, then the wrap modes that map a time outside the keys back into
 * their span, and last the curves with too few keys to have a segment. Keyframes are written as
 * time, value, incoming tangent and outgoing tangent.
 */
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

TEST(AnimationCurve, LinearAndEaseInOutBetweenTheirKeys) {
    // Rises by 4 over 2 seconds, so time 0.5 gives 2 + 0.5 * 2 = 3.
    const auto line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 5.0f);
    const auto ease = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Smoothstep gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, taken off 1 because this curve falls.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 1.0f - 0.15625f) << "smoothstep at a quarter";
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, HermiteUsesBothTangents) {
    // Only the outgoing tangent 2 of the first key and the incoming tangent -1 of the second shape
    // this segment.
    AnimationCurve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, -1.0f, 0.0f}});
    // h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125 at the midpoint.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.125f * 2.0f + 0.5f + 0.125f);
    // The segment is 2 long, so the tangent term is 0.125 * 2 * 1 = 0.25; without the scaling it
    // would be 0.125.
    AnimationCurve wide({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(wide.Evaluate(1.0f), 0.25f) << "tangents are per second, scaled by the segment length";
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite tangents turn the segment into a step: it holds 1 right up to the second key
    // and jumps to 5 at time 1 itself.
    AnimationCurve steps({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}});
    EXPECT_EQ(steps.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
}

struct WrapCase {
    WrapMode pre;
    WrapMode post;
    float time;
    float expected;
};

class AnimationCurveWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(AnimationCurveWrap, OutsideTheKeys) {
    const WrapCase& c = GetParam();
    // Inside the span from 1 to 3 the value is (time - 1) / 2. Loop moves 7.5 back by three spans
    // to 1.5, which gives 0.25. PingPong reflects 3.5 at the last key to 2.5, which gives 0.75;
    // -1.5 reflects first to 3.5 and then to 2.5.
    auto curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 1.0f);
    curve.SetPreWrapMode(c.pre);
    curve.SetPostWrapMode(c.post);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6) << "at " << c.time;
}

// The last row lies between the keys, where the wrap modes must have no effect.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationCurveWrap,
                         ::testing::Values(WrapCase{WrapMode::Clamp, WrapMode::Clamp, -4.0f, 0.0f},
                                           WrapCase{WrapMode::Clamp, WrapMode::Clamp, 9.0f, 1.0f},
                                           WrapCase{WrapMode::Clamp, WrapMode::Loop, 3.5f, 0.25f},
                                           WrapCase{WrapMode::Clamp, WrapMode::Loop, 7.5f, 0.25f},
                                           WrapCase{WrapMode::Clamp, WrapMode::PingPong, 3.5f, 0.75f},
                                           WrapCase{WrapMode::Clamp, WrapMode::PingPong, 5.5f, 0.25f},
                                           WrapCase{WrapMode::Loop, WrapMode::Clamp, 0.5f, 0.75f},
                                           WrapCase{WrapMode::PingPong, WrapMode::Clamp, 0.5f, 0.25f},
                                           WrapCase{WrapMode::PingPong, WrapMode::Clamp, -1.5f, 0.75f},
                                           WrapCase{WrapMode::Loop, WrapMode::Loop, 2.0f, 0.5f}));

TEST(AnimationCurve, EmptySingleAndAddedKeys) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    curve.AddKey({2.0f, 4.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.Evaluate(-1.0f), 4.0f);
    curve.SetPostWrapMode(WrapMode::Loop);
    EXPECT_EQ(curve.Evaluate(10.0f), 4.0f) << "a single key has no span to wrap";
    // Added out of order on purpose: the keys must end up sorted by time.
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    curve.AddKey({1.0f, 9.0f, 0.0f, 0.0f});
    curve.AddKey({1.0f, 2.0f, 0.0f, 0.0f}); // replaces the key at 1
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].value, 2.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    // Zero tangents at both keys make the midpoint the plain average of 2 and 4.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3.0f);
    // Ordered comparisons with NaN are false, so it can slip through range checks; the result must
    // still be a finite number.
    EXPECT_TRUE(std::isfinite(curve.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

} // namespace
