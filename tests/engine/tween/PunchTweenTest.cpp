/*
 * Tests a tween that pushes a value away from its start, lets it swing back and forth with
 * shrinking swings and brings it to rest where it began. The first test samples the offset
 * function alone over the range 0 to 1. The others step running tweens frame by frame, with linear
 * easing so that elapsed time maps straight to that function.
 */
#include "TweenFixture.h"
#include "engine/core/Math.h"

#include <algorithm>

using engine::Ease;
using engine::PunchTween;
using engine::Tweens;

namespace {

using PunchTweenTest = tween_testing::TweenFixture;

TEST(PunchOffset, StartsAndEndsAtRestAndDecays) {
    struct Case {
        int vibrato;
        double elasticity;
    };
    for (const Case c : {Case{0, 0.0}, Case{1, 0.0}, Case{10, 1.0}, Case{5, 0.5}, Case{3, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        EXPECT_EQ(PunchTween<float>::Offset(0.0, c.vibrato, c.elasticity), 0.0);
        EXPECT_EQ(PunchTween<float>::Offset(1.0, c.vibrato, c.elasticity), 0.0);
        // Sampled on a grid, so the extremes are met to within the grid.
        double highest = 0.0;
        // Starts at 0, so a punch without any backswing reports a depth of 0.
        double lowest = 0.0;
        for (int i = 0; i <= 1000; ++i) {
            const double offset = PunchTween<float>::Offset(i / 1000.0, c.vibrato, c.elasticity);
            highest = std::max(highest, offset);
            lowest = std::min(lowest, offset);
        }
        EXPECT_NEAR(highest, 1.0, 1e-4) << "the first swing reaches the full punch";
        // The deepest backswing is the second extreme: (n - 1) / n of the punch, times the elasticity.
        const int swings = std::max(1, c.vibrato);
        const double deepest = swings > 1 ? c.elasticity * (swings - 1) / swings : 0.0;
        EXPECT_NEAR(-lowest, deepest, 1e-4);
    }
}

TEST_F(PunchTweenTest, ScalePunchWithoutVibrationGoesOutOnceAndSettlesExactly) {
    engine::Vec3 scale{3, 3, 3};
    auto punch = Tweens::Punch<engine::Vec3>([&] { return scale; }, [&](auto s) { scale = s; },
                                             {0.5f, 0.5f, 0.5f}, 0.5, 0, 0.0);
    punch->SetEase(Ease::Linear);
    float lowest = 3.0f;
    // 15 steps are half of the 0.5 s duration, where the single swing peaks at 3 + 0.5.
    for (int i = 0; i < 15; ++i) {
        Step();
        lowest = std::min(lowest, scale.x);
    }
    EXPECT_EQ(scale, (engine::Vec3{3.5f, 3.5f, 3.5f}));
    // Stops one step short of the end, so that completion can be pinned to step 30.
    for (int i = 0; i < 14; ++i) {
        Step();
        lowest = std::min(lowest, scale.x);
    }
    EXPECT_TRUE(punch->IsActive());
    Step();
    EXPECT_TRUE(punch->IsComplete());
    EXPECT_EQ(scale, (engine::Vec3{3, 3, 3}));
    EXPECT_GE(lowest, 3.0f) << "zero elasticity never passes the start";
}

TEST_F(PunchTweenTest, PositionPunchOscillatesAroundTheStart) {
    float x = 10.0f;
    bool below = false;
    bool above = false;
    // Six swings of strength 2 around 10 stay between 8 and 12. Full elasticity lets the value
    // pass below the start as well as above it.
    Tweens::Punch<float>([&] { return x; }, [&](float v) { x = v; }, 2.0f, 1.0, 6, 1.0)
        ->SetEase(Ease::Linear);
    for (int i = 0; i < 60; ++i) {
        Step();
        below = below || x < 10.0f;
        above = above || x > 10.0f;
        EXPECT_LE(x, 12.0f);
        EXPECT_GE(x, 8.0f);
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
    // Compared exactly: the oscillation must leave no remainder in the value.
    EXPECT_EQ(x, 10.0f);
}

} // namespace
