/*
 * Exercises the transform shortcuts through the engine's frame loop, where frames advance the
 * tweens without a direct Update call. Each test creates objects, starts tweens on their
 * transforms, runs frames and reads the transform back. RunFrames goes at 60 frames a second here,
 * so 0.25 s takes 15 frames. End values are compared exactly because the last update must write
 * the target itself.
 */
#include "engine/tween/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::TweenManager;
using engine::TweenShortcuts;
using engine::Vec3;

namespace {

// Runs the real frame loop with the tween phase hooked in.
class TweenShortcutsTest : public testing_support::EngineFixture {
protected:
    // The engine fixture comes up before the driver is installed, and the manager is then reset so
    // that each test starts with no tweens.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::TweenDriver::Install();
        TweenManager::Instance().Init();
    }
    // Undoes SetUp in reverse: tweens are dropped while the engine is still up, then the driver
    // goes, then the engine.
    void TearDown() override {
        TweenManager::Instance().Init();
        engine::TweenDriver::Uninstall();
        EngineFixture::TearDown();
    }
};

// Home is read as 2 before the scale is set to 0, so both targets are fixed up front: 2.2 at frame
// 15, then 2 at frame 30.
TEST_F(TweenShortcutsTest, WindowOpenScaleReachesItsValuesOnTheFrameLoop) {
    auto* window = GameObject::Create("Window");
    window->transform().setLocalScale({2, 2, 2});
    const Vec3 home = window->transform().localScale();
    window->transform().setLocalScale({0, 0, 0});
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(TweenShortcuts::Scale(window->transform(), home * 1.1f, 0.25))
        .Append(TweenShortcuts::Scale(window->transform(), home, 0.25));
    RunFrames(15);
    EXPECT_EQ(window->transform().localScale(), home * 1.1f);
    RunFrames(14);
    EXPECT_TRUE(sequence->IsActive());
    RunFrames(1);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_EQ(window->transform().localScale(), home);
}

// Two tweens run on one transform at once. The untouched axes have distinct values, so a shortcut
// that wrote a wrong axis would show.
TEST_F(TweenShortcutsTest, SingleAxisMovesAndScalesKeepTheOtherAxes) {
    auto* arrow = GameObject::Create("Arrow");
    arrow->transform().setLocalPosition({5, 184, 1});
    arrow->transform().setLocalScale({1, 2, 3});
    TweenShortcuts::MoveLocalY(arrow->transform(), 135.0f, 0.5)->SetEase(engine::Ease::InExpo);
    TweenShortcuts::ScaleX(arrow->transform(), -1.0f, 0.5);
    RunFrames(30);
    EXPECT_EQ(arrow->transform().localPosition(), (Vec3{5, 135, 1}));
    EXPECT_EQ(arrow->transform().localScale(), (Vec3{-1, 2, 3}));
}

// The move ends with its object and calls neither callback. The spin is found by its GameObject
// pointer, which is the key KillAll takes here.
TEST_F(TweenShortcutsTest, TweensDieWithTheirObjectAndAreKeyedByIt) {
    auto* doomed = GameObject::Create("Doomed");
    auto* other = GameObject::Create("Other");
    int callbacks = 0;
    auto move = TweenShortcuts::MoveLocal(doomed->transform(), {10, 0, 0}, 1.0);
    move->OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    auto spin = TweenShortcuts::RotateLocal(other->transform(), {0, 0, 90}, 1.0);
    RunFrames(5);
    engine::Destroy(doomed);
    RunFrames(2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenManager::Instance().KillAll(other), 1);
    EXPECT_FALSE(spin->IsActive());
}

// The punch is an offset on top of the start: above 3 after 10 frames, and exactly 3 again at
// frame 30.
TEST_F(TweenShortcutsTest, PunchScaleReturnsToTheStart) {
    auto* card = GameObject::Create("Card");
    card->transform().setLocalScale({3, 3, 3});
    TweenShortcuts::PunchScale(card->transform(), {0.5f, 0.5f, 0.5f}, 0.5, 0, 0.0);
    RunFrames(10);
    EXPECT_GT(card->transform().localScale().x, 3.0f);
    RunFrames(20);
    EXPECT_EQ(card->transform().localScale(), (Vec3{3, 3, 3}));
}

} // namespace
