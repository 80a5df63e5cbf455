#include "core/decor/ArrowManager.h"
#include "core/decor/StoryPreviewManipulator.h"
#include "core/decor/TweenBetween.h"
#include "core/decor/TweenRotate.h"
#include "core/decor/TweenScale.h"
#include "core/decor/Twinkle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;
using engine::Vec3;

namespace {

class DecorativeTweensTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        engine::UiSystem::Install(); // its input phase polls the keyboard
        engine::Keyboard::Clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::TweenDriver::Uninstall();
    }
};

TEST_F(DecorativeTweensTest, TypesAreRegisteredWithTheirOperations) {
    for (const char* name : {"TweenScale", "TweenBetween", "TweenRotate", "StoryPreviewManipulator",
                             "Twinkle", "ArrowManager"}) {
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
    }
}

// Degrees per second for each ratio at rotateSpeed 2, clockwise and counter-clockwise.
TEST_F(DecorativeTweensTest, RotationFollowsTheRatioAndDirection) {
    struct Case {
        TweenRotate::SpeedRatio ratio;
        bool ccw;
        float degreesPerSecond;
    };
    using R = TweenRotate::SpeedRatio;
    const Case cases[] = {{R::DegreesPerSecond, false, -2},       {R::Original, true, 120},
                          {R::DegreesPerMinute, true, 2.0f / 60}, {R::RotationsPerSecond, false, -720},
                          {R::RotationsPerMinute, true, 12},      {static_cast<R>(9), true, 120}};
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Sun");
        auto* rotate = object->AddComponent<TweenRotate>();
        rotate->rotateSpeed = 2;
        rotate->ratio = c.ratio;
        rotate->rotateCounterclockwise = c.ccw;
        rotate->SetSpeedModifier(); // as the editor does when the ratio changes
        RunFrames(1);               // the frame that starts it has its own delta time
        float before = object->transform().localEulerAngles().z;
        RunFrames(60);
        EXPECT_NEAR(object->transform().localEulerAngles().z - before, c.degreesPerSecond, 1e-3f)
            << static_cast<int>(c.ratio);
        rotate->setEnabled(false);
        float stopped = object->transform().localEulerAngles().z;
        RunFrames(10);
        EXPECT_EQ(object->transform().localEulerAngles().z, stopped);
        engine::DestroyImmediate(object);
    }
}

// Curve 1 → 3 over 1 s at speed 2: the routine ends after 30 frames and
// leaves initScale × curve(≥ 1) = 3 × the scale.
TEST_F(DecorativeTweensTest, ScaleOnceEndsWhenTheCurveTimeReachesItsLastKey) {
    GameObject* object = GameObject::Create("Button");
    object->transform().setLocalScale({2, 2, 2});
    auto* scale = object->AddComponent<TweenScale>();
    scale->animCurve = engine::AnimationCurve::Linear(0, 1, 1, 3);
    scale->speed = 2;
    scale->Play();
    EXPECT_EQ(object->transform().localScale().x,
              2.0f * scale->animCurve.Evaluate(engine::Time::deltaTime() * 2));
    RunFrames(15);
    EXPECT_GT(object->transform().localScale().x, 2.0f);
    EXPECT_LT(object->transform().localScale().x, 6.0f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 6.0f);
    EXPECT_FLOAT_EQ(object->transform().localScale().z, 6.0f);
    object->transform().setLocalScale({1, 1, 1});
    RunFrames(5); // ended: nothing writes the scale any more
    EXPECT_EQ(object->transform().localScale().x, 1.0f);
}

// A looping pulse with a pause: after a pass of 2 × T the scale holds for
// pauseTime and then starts again from curve(0); ResetTween restores it.
TEST_F(DecorativeTweensTest, ScaleLoopPausesBetweenPassesAndResets) {
    GameObject* object = GameObject::Create("Star");
    auto* scale = object->AddComponent<TweenScale>();
    scale->animCurve = engine::AnimationCurve::Linear(0, 1, 0.49f, 2); // clamped after its last key
    scale->isLoop = true;
    scale->pauseTime = 1;
    scale->Play();
    RunFrames(58); // t = 58/60 s: the curve is clamped at 2 past its last key
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2.0f);
    RunFrames(1); // t passes 2 × 0.49: the pause begins and nothing is written
    RunFrames(59);
    EXPECT_EQ(object->transform().localScale().x, 2.0f);
    RunFrames(1); // 1 s later: the next pass starts at curve(0)
    EXPECT_EQ(object->transform().localScale().x, 1.0f);
    RunFrames(1);
    EXPECT_GT(object->transform().localScale().x, 1.0f);
    scale->ResetTween();
    EXPECT_EQ(object->transform().localScale(), (Vec3{1, 1, 1}));
    RunFrames(5);
    EXPECT_EQ(object->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(DecorativeTweensTest, ScaleRoutineDiesWithItsObject) {
    GameObject* object = GameObject::Create("Pulse");
    auto* scale = object->AddComponent<TweenScale>();
    scale->animCurve = engine::AnimationCurve::Linear(0, 1, 1, 2);
    scale->isLoop = true;
    scale->Play();
    RunFrames(3);
    engine::Destroy(object);
    RunFrames(10);
}

// Loop + yoyo + flipX: to the target in tweenTime, mirror, back, mirror again.
TEST_F(DecorativeTweensTest, BetweenMovesBackAndForthAndMirrorsAtEachTurn) {
    GameObject* parent = GameObject::Create("Sky");
    parent->transform().setLocalPosition({100, 0, 0});
    GameObject* cloud = GameObject::Create("Cloud", parent);
    GameObject* target = GameObject::Create("Far");
    target->transform().setLocalPosition({160, 30, 0}); // world; (60, 30) under the parent
    auto* between = cloud->AddComponent<TweenBetween>();
    between->tweenTime = 1;
    between->targetPoint = target;
    RunFrames(1); // Start creates the move, and the same frame's tween update advances it
    EXPECT_EQ(target->parent(), parent);
    EXPECT_EQ(between->_targetPosition, (Vec3{60, 30, 0}));
    EXPECT_NEAR(cloud->transform().localPosition().x, 1.0f, 1e-3f);
    RunFrames(29);
    EXPECT_NEAR(cloud->transform().localPosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(cloud->transform().localScale().x, 1.0f);
    RunFrames(30);
    EXPECT_NEAR(cloud->transform().localPosition().x, 60.0f, 1e-3f);
    EXPECT_EQ(cloud->transform().localScale().x, -1.0f);
    RunFrames(60);
    EXPECT_NEAR(cloud->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(cloud->transform().localScale().x, 1.0f);
    RunFrames(30);
    EXPECT_NEAR(cloud->transform().localPosition().x, 30.0f, 1e-3f);
    engine::Destroy(cloud);
    RunFrames(120); // the endless tween goes with its object, silently
}

TEST_F(DecorativeTweensTest, FlipArtNegatesTheChosenAxes) {
    struct Case {
        bool flipX, flipY;
        Vec3 expected;
    };
    const Case cases[] = {{true, false, {-2, 3, 4}},
                          {false, true, {2, -3, 4}},
                          {true, true, {-2, -3, 4}},
                          {false, false, {2, 3, 4}}};
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Art");
        object->transform().setLocalScale({2, 3, 4});
        auto* between = object->AddComponent<TweenBetween>();
        between->flipX = c.flipX;
        between->flipY = c.flipY;
        between->FlipArt();
        EXPECT_EQ(object->transform().localScale(), c.expected);
        engine::DestroyImmediate(object);
    }
}

// Without yoyo the local move reaches the target and jumps back at once; a
// second call while it plays is ignored.
TEST_F(DecorativeTweensTest, LocalMoveWithoutYoyoJumpsBackAndIgnoresASecondCall) {
    GameObject* arrow = GameObject::Create("Arrow");
    GameObject* target = GameObject::Create("Spot");
    GameObject* other = GameObject::Create("Elsewhere");
    target->transform().setLocalPosition({0, 50, 0});
    other->transform().setLocalPosition({500, 0, 0});
    auto* between = arrow->AddComponent<TweenBetween>();
    between->_preventExecuteOnStart = true;
    between->yoyo = false;
    between->tweenTime = 0.5f;
    between->TweenToTransformLocal(target);
    between->TweenToTransformLocal(other);
    RunFrames(15);
    EXPECT_EQ(arrow->transform().localPosition().x, 0.0f);
    EXPECT_GT(arrow->transform().localPosition().y, 0.0f);
    EXPECT_LT(arrow->transform().localPosition().y, 50.0f);
    between->TweenToTransformLocal(other); // still ignored
    RunFrames(14);
    EXPECT_EQ(arrow->transform().localPosition().x, 0.0f);
    EXPECT_GT(arrow->transform().localPosition().y, 40.0f);
    EXPECT_TRUE(between->seq->IsPlaying());
    RunFrames(1); // 0.5 s: at the target, and back in the same instant
    EXPECT_EQ(arrow->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(between->seq->IsPlaying());
    between->TweenToTransformLocal(nullptr); // no target: nothing
    between->TweenToTransformLocalOnce(other);
    RunFrames(31);
    EXPECT_EQ(arrow->transform().localPosition(), (Vec3{500, 0, 0}));
}

// Position 1.5 acts as 1; with the default curve, 0 shows the left image at
// maxAlpha and hides the right, 1 the reverse; the colour is kept.
TEST_F(DecorativeTweensTest, PreviewCrossFadeClampsThePosition) {
    GameObject* root = GameObject::Create("Preview");
    auto* left = GameObject::Create("Left", root)->AddComponent<engine::Image>();
    auto* right = GameObject::Create("Right", root)->AddComponent<engine::Image>();
    left->color = engine::Color{0.5f, 0.25f, 1, 1};
    auto* preview = root->AddComponent<StoryPreviewManipulator>();
    preview->leftScreenshot = left;
    preview->rightScreenshot = right;
    preview->maxAlpha = 0.8f;
    RunFrames(1);
    EXPECT_FALSE(left->enabled());
    EXPECT_FALSE(right->enabled());

    preview->UpdateCurrentPosition(0);
    EXPECT_TRUE(left->enabled());
    EXPECT_TRUE(right->enabled());
    EXPECT_FLOAT_EQ(left->color.a, 0.8f);
    EXPECT_FLOAT_EQ(right->color.a, 0.0f);
    EXPECT_EQ(left->color.r, 0.5f);
    EXPECT_EQ(left->color.g, 0.25f);

    preview->UpdateCurrentPosition(1.5f);
    EXPECT_EQ(preview->currentPosition, 1.0f);
    EXPECT_FLOAT_EQ(left->color.a, 0.0f);
    EXPECT_FLOAT_EQ(right->color.a, 0.8f);

    preview->maxAlpha = 3; // alphas stay within 0..1
    preview->UpdateCurrentPosition(-2);
    EXPECT_EQ(preview->currentPosition, 0.0f);
    EXPECT_EQ(left->color.a, 1.0f);
}

// Lit 0.5 s, fade out 0.25 s, dark 0.5 s, fade in 0.25 s, with no jitter.
TEST_F(DecorativeTweensTest, TwinkleFadesAnImageOutAndBackIn) {
    GameObject* star = GameObject::Create("Star");
    star->SetActive(false);
    auto* image = star->AddComponent<engine::Image>();
    auto* twinkle = star->AddComponent<Twinkle>();
    twinkle->pauseTimeWhileLit = 0.5f;
    twinkle->randomRangeForLit = 0;
    twinkle->pauseTimeWhileUnlit = 0.5f;
    twinkle->randomRangeForUnlit = 0;
    star->SetActive(true);
    EXPECT_TRUE(twinkle->Twinkling);
    EXPECT_EQ(twinkle->UIImageToTwinkle.Get(), image);
    const std::pair<int, float> timeline[] = {{29, 1.0f}, {30, 1.0f - 1.0f / 15}, {44, 0.0f},
                                              {74, 0.0f}, {75, 1.0f / 15},        {89, 1.0f}};
    int frame = 0;
    for (auto [at, alpha] : timeline) {
        RunFrames(at - frame);
        frame = at;
        EXPECT_NEAR(image->color.a, alpha, 1e-4f) << "frame " << at;
    }
    RunFrames(5);
    engine::Destroy(star); // its pending tweens die with the image, silently
    RunSeconds(3);
}

TEST_F(DecorativeTweensTest, TwinkleWaitsForStartWhenNotSetToTwinkleWhenEnabled) {
    GameObject* star = GameObject::Create("Star");
    star->SetActive(false);
    auto* image = star->AddComponent<engine::Image>();
    auto* twinkle = star->AddComponent<Twinkle>();
    twinkle->twinkleWhenEnabled = false;
    star->SetActive(true);
    RunSeconds(3);
    EXPECT_FALSE(twinkle->Twinkling);
    EXPECT_EQ(image->color.a, 1.0f);
    twinkle->StartTwinkling();
    RunSeconds(1.5);
    EXPECT_LT(image->color.a, 1.0f);
}

// F drops the arrow to 135 in 0.5 s and raises it back to 184 in 0.7 s.
TEST_F(DecorativeTweensTest, ArrowDropsAndBouncesBackOnF) {
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->transform().setLocalPosition({0, 184, 0});
    arrow->AddComponent<ArrowManager>();
    RunFrames(1);
    engine::Keyboard::PushKey(engine::Key::F, true);
    RunFrames(1); // the F frame: the drop starts
    float y = arrow->transform().localPosition().y;
    EXPECT_LT(y, 184.0f);
    EXPECT_GT(y, 183.0f); // InExpo starts slowly
    engine::Keyboard::PushKey(engine::Key::F, false);
    RunFrames(29);
    EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 135.0f);
    RunFrames(1); // OutExpo rises fast at first
    EXPECT_GT(arrow->transform().localPosition().y, 140.0f);
    RunFrames(11);
    EXPECT_LT(arrow->transform().localPosition().y, 183.0f);
    RunFrames(30); // 0.7 s after the turn
    EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 184.0f);
    RunFrames(10); // one press, one bounce
    EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 184.0f);
}

// Disabling stops the cycle; enabling again starts a fresh one.
TEST_F(DecorativeTweensTest, TwinkleStartsAgainWhenReEnabled) {
    GameObject* star = GameObject::Create("Star");
    star->AddComponent<engine::Image>();
    auto* twinkle = star->AddComponent<Twinkle>();
    EXPECT_TRUE(twinkle->Twinkling);
    twinkle->setEnabled(false);
    EXPECT_FALSE(twinkle->Twinkling);
    twinkle->setEnabled(true);
    EXPECT_TRUE(twinkle->Twinkling);
}

// A world move to the target, a pause, and back to where it started.
TEST_F(DecorativeTweensTest, WorldMoveGoesToTheTargetPausesAndReturns) {
    GameObject* parent = GameObject::Create("Holder");
    parent->transform().setLocalPosition({10, 0, 0});
    GameObject* mover = GameObject::Create("Mover", parent);
    GameObject* target = GameObject::Create("Goal");
    target->transform().setLocalPosition({70, 20, 0});
    auto* between = mover->AddComponent<TweenBetween>();
    between->_preventExecuteOnStart = true;
    between->tweenTime = 0.5f;
    between->_pauseTime = 0.5f;
    between->TweenToTransform(target);
    EXPECT_EQ(between->_originalPosition, (Vec3{10, 0, 0}));
    RunFrames(30);
    EXPECT_EQ(mover->transform().position(), (Vec3{70, 20, 0}));
    RunFrames(30);
    EXPECT_EQ(mover->transform().position(), (Vec3{70, 20, 0}));
    RunFrames(30);
    EXPECT_EQ(mover->transform().position(), (Vec3{10, 0, 0}));
    EXPECT_FALSE(between->seq->IsPlaying());
}

} // namespace
