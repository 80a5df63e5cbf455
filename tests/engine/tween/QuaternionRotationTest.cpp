// The shortest-arc rotation tween, as a card turns over: from a tilt about the view axis to
// the face-down side with the tilt that looks the same from the front.
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/support/EngineFixture.h"

#include <cmath>

using engine::GameObject;
using engine::Quaternion;
using engine::TweenManager;
using engine::TweenShortcuts;
using engine::Vec3;

namespace {

class QuaternionRotationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::TweenDriver::Install();
        TweenManager::Instance().Init();
    }
    void TearDown() override {
        TweenManager::Instance().Init();
        engine::TweenDriver::Uninstall();
        EngineFixture::TearDown();
    }
};

TEST_F(QuaternionRotationTest, TurnSweepsHalfATurnSteadilyAndEndsExactly) {
    auto* card = GameObject::Create("Card");
    const Vec3 start{0, 0, 9};
    card->transform().setLocalEulerAngles(start);
    const Vec3 end{0, start.y + 180, -start.z};
    TweenShortcuts::RotateLocalQuaternion(card->transform(), end, 0.15);

    const Quaternion from = Quaternion::FromEuler(start);
    float previous = 0;
    float halfwayNormalZ = 1;
    for (int frame = 1; frame <= 12; ++frame) {
        RunFrames(1);
        Vec3 now = card->transform().localEulerAngles();
        float angle = Quaternion::Angle(from, Quaternion::FromEuler(now));
        EXPECT_GE(angle, previous - 1e-3f) << "frame " << frame;
        EXPECT_LE(angle, 180.0f + 1e-3f) << "frame " << frame;
        previous = angle;
        // Around halfway the card is edge-on: its face normal lies in the screen plane.
        Vec3 normal = Quaternion::FromEuler(now).ToMatrix().TransformVector({0, 0, 1});
        halfwayNormalZ = std::min(halfwayNormalZ, std::abs(normal.z));
    }
    EXPECT_LT(halfwayNormalZ, 0.2f);
    EXPECT_EQ(card->transform().localEulerAngles(), end);
    EXPECT_NEAR(previous, 180.0f, 1e-2f);

    // Seen from the front (the projection onto the screen plane), the turned card keeps the
    // visible tilt of the start: its up axis projects to the same direction.
    Vec3 upStart = Quaternion::FromEuler(start).ToMatrix().TransformVector({0, 1, 0});
    Vec3 upEnd = Quaternion::FromEuler(end).ToMatrix().TransformVector({0, 1, 0});
    EXPECT_NEAR(upEnd.x, upStart.x, 1e-5f);
    EXPECT_NEAR(upEnd.y, upStart.y, 1e-5f);
}

} // namespace
