/*
 * Checks that Mat4::Inverse takes world points back to local ones in the XY plane even when the z
 * scale is zero and the full matrix has no true inverse. The parameterised test sends points
 * through a matrix and its inverse, while the two plain tests pin exact results, including the
 * identity returned when the x scale is zero.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Mat4;
using engine::Vec3;

struct InverseCase {
    const char* name;
    Vec3 translation;
    Vec3 scale;
};

class MathInverseTest : public testing::TestWithParam<InverseCase> {};

// A 2D object scaled (x, y, 0), mirrored or not, still maps its own points back.
TEST_P(MathInverseTest, WorldToLocalUndoesLocalToWorldInTheXYPlane) {
    const auto& c = GetParam();
    Mat4 m = Mat4::TRS(c.translation, {0, 0, 0}, c.scale);
    Mat4 inv = m.Inverse();
    // The points lie at z 0 because a flat scale wipes out depth, so another z could not be
    // recovered.
    for (Vec3 local : {Vec3{0, 0, 0}, Vec3{10, -4, 0}, Vec3{-3, 7, 0}}) {
        Vec3 back = inv.TransformPoint(m.TransformPoint(local));
        EXPECT_NEAR(back.x, local.x, 1e-4) << c.name;
        EXPECT_NEAR(back.y, local.y, 1e-4) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, MathInverseTest,
                         testing::Values(InverseCase{"uniform", {5, 6, 0}, {2, 2, 2}},
                                         InverseCase{"flat", {5, 6, 0}, {2, 2, 0}},
                                         InverseCase{"flat mirrored", {100, -20, 0}, {-2, 2, 0}}),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "flat mirrored" becomes
                             // "flat_mirrored".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(MathTest, InverseOfAFlatMirroredScaleIsItsXYInverse) {
    Mat4 inv = Mat4::Scale({-2, 2, 0}).Inverse();
    // Dividing by the scale gives 4 / -2 = -2 and 6 / 2 = 3.
    Vec3 p = inv.TransformPoint({4, 6, 3});
    EXPECT_FLOAT_EQ(p.x, -2);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_FLOAT_EQ(p.z, 3) << "depth passes through";
}

TEST(MathTest, InverseOfAScaleSingularInXYIsTheIdentity) {
    Mat4 inv = Mat4::Scale({0, 2, 0}).Inverse();
    Vec3 p = inv.TransformPoint({4, 6, 3});
    // The result is the whole identity: y stays 6 and is not halved to 3, although its own scale
    // of 2 could be inverted.
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 6);
}

} // namespace
