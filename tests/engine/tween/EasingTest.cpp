/*
 * Checks easing curves as plain functions from time to progress. Loops over the whole enumeration
 * cover what the curves share, namely exact ends, clamped input and names that convert both ways.
 * A table then pins single points of chosen curves, and the last tests vary the optional
 * parameters of the Back and Elastic families.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::Ease;
using engine::EaseParams;
using engine::Easing;

namespace {

// Relies on the enumerators running from 0 without gaps and on InOutBounce being the last; one
// added after it would be left out of the loops.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(ease)));
        // Compared exactly, so rounding in a formula must not leak into the ends. Times outside 0
        // to 1 take the value of the nearer end.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0), 0.0);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0), 1.0);
        EXPECT_EQ(Easing::Evaluate(ease, -0.5), 0.0);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5), 1.0);
    }
}

struct EaseCase {
    Ease ease;
    double t;
    double expected;
};

class EasingValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingValues, MatchesTheCurveAtThisTime) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-9) << Easing::Name(c.ease) << " at " << c.t;
}

// The In and Out forms mirror each other: OutBounce gives 0.765625 at 0.5, so InBounce gives 1 -
// 0.765625 = 0.234375 there. InElastic at 0.9 is likewise 1 - 1.25 = -0.25.
INSTANTIATE_TEST_SUITE_P(
    Table, EasingValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3, 0.3}, EaseCase{Ease::InQuad, 0.5, 0.25},
                      EaseCase{Ease::OutQuad, 0.5, 0.75}, EaseCase{Ease::InOutQuad, 0.25, 0.125},
                      EaseCase{Ease::InOutQuad, 0.75, 0.875}, EaseCase{Ease::InCubic, 0.5, 0.125},
                      EaseCase{Ease::OutCubic, 0.5, 0.875}, EaseCase{Ease::InOutCubic, 0.25, 0.0625},
                      EaseCase{Ease::InQuart, 0.5, 0.0625}, EaseCase{Ease::OutQuint, 0.5, 0.96875},
                      EaseCase{Ease::InSine, 0.5, 1.0 - std::sqrt(0.5)},
                      EaseCase{Ease::OutSine, 0.5, std::sqrt(0.5)}, EaseCase{Ease::InOutSine, 0.5, 0.5},
                      EaseCase{Ease::InExpo, 0.5, 0.03125}, EaseCase{Ease::OutExpo, 0.5, 0.96875},
                      EaseCase{Ease::InOutExpo, 0.25, 0.015625},
                      EaseCase{Ease::InCirc, 0.5, 1.0 - std::sqrt(0.75)},
                      EaseCase{Ease::OutCirc, 0.5, std::sqrt(0.75)}, EaseCase{Ease::OutBounce, 0.5, 0.765625},
                      EaseCase{Ease::InBounce, 0.5, 0.234375}, EaseCase{Ease::InOutBounce, 0.5, 0.5},
                      EaseCase{Ease::OutElastic, 0.1, 1.25}, EaseCase{Ease::InElastic, 0.9, -0.25}));

// Samples 1001 points, so the result can fall slightly short of the true maximum but never exceed
// it. Callers need to allow for that.
double Peak(Ease ease, const EaseParams& params) {
    double peak = -1e9;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, Easing::Evaluate(ease, i / 1000.0, params));
    }
    return peak;
}

TEST(Easing, BackOvershootsByAboutATenthWithTheDefaultAndFollowsItsParameter) {
    EXPECT_NEAR(Peak(Ease::OutBack, {}), 1.1, 0.001);
    // The In form overshoots at the other end: it dips below 0 before it rises.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3), 0.0);
    EXPECT_GT(Peak(Ease::OutBack, {.overshoot = 3.0}), Peak(Ease::OutBack, {}));
    // Without overshoot the Back curve is the cubic one.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5, {.overshoot = 0.0}), 0.875, 1e-12);
    EXPECT_GT(Peak(Ease::InOutBack, {}), 1.0);
}

// The expected values follow from 1 + a * 2^(-10t) * sin((t - s) * 2pi / p), with s = p / 2pi *
// asin(1 / a). At 0.1 the power is 0.5. Amplitude 2 gives s = 0.025 and a sine of 1, hence 2;
// amplitude 1 gives s = 0.075 and a sine of 0.5, hence 1.25.
TEST(Easing, ElasticFollowsAmplitudeAndPeriod) {
    // With amplitude 2 the first crest reaches 2 at 0.1 for period 0.3.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.1, {.amplitude = 2.0, .period = 0.3}), 2.0, 1e-9);
    // Amplitudes below 1 act as 1.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.1, {.amplitude = 0.5, .period = 0.3}), 1.25, 1e-9);
    // A period of 0 picks the default period 0.3.
    EXPECT_EQ(Easing::Evaluate(Ease::OutElastic, 0.37, {.period = 0.0}),
              Easing::Evaluate(Ease::OutElastic, 0.37, {.period = 0.3}));
    // Guards the comparison above, which would also hold if the period were ignored.
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.37, {.period = 0.6}),
              Easing::Evaluate(Ease::OutElastic, 0.37, {.period = 0.3}));
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutElastic, 0.5), 0.5, 1e-12);
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // Also shows that no two curves share a name, since each must come back as itself.
        EXPECT_EQ(Easing::FromName(Easing::Name(ease)), ease);
    }
    EXPECT_EQ(Easing::FromName("InExpo"), Ease::InExpo);
    // Lookup is case-sensitive, and a failed one gives an empty optional rather than a default
    // curve.
    EXPECT_FALSE(Easing::FromName("outquad").has_value());
    EXPECT_FALSE(Easing::FromName("").has_value());
}

} // namespace
