/*
 * Ties Quaternion to Mat4::RotationEuler by comparing the matrices both produce from the same
 * angles in degrees, then checks the angle between quaternions and the path Slerp takes.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;

namespace {

// Rotations are compared as matrices because different Euler angles, and a quaternion and its
// negation, can describe the same rotation.
void ExpectSameMatrix(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
    }
}

class QuaternionEulerTest : public ::testing::TestWithParam<Vec3> {};

// The quaternion of some Euler angles is the rotation Mat4::RotationEuler builds, and the
// angles it gives back build that same rotation again.
TEST_P(QuaternionEulerTest, MatchesTheEngineRotationOrderBothWays) {
    Vec3 euler = GetParam();
    Quaternion q = Quaternion::FromEuler(euler);
    ExpectSameMatrix(q.ToMatrix(), Mat4::RotationEuler(euler));
    ExpectSameMatrix(Mat4::RotationEuler(q.ToEuler()), Mat4::RotationEuler(euler));
}

INSTANTIATE_TEST_SUITE_P(Angles, QuaternionEulerTest,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{0, 0, 11}, Vec3{0, 192, -7}, Vec3{30, 45, 60},
                                           Vec3{-80, 10, 170}, Vec3{90, 20, 0}, Vec3{0, 270, 12}));

TEST(QuaternionTest, SlerpTakesTheShorterArcAndEndsOnItsTarget) {
    Quaternion a = Quaternion::FromEuler({0, 10, 0});
    Quaternion b = Quaternion::FromEuler({0, 350, 0}); // 20 degrees away, not 340
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 1e-3f);
    // Halfway along the shorter arc from 10 to 350 degrees is 0, which is 10 from the start. The
    // longer arc would pass through 180, which is 170 away.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 10.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 1.0f)), 0.0f, 1e-2f);
}

} // namespace
