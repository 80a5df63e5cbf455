/*
 * Runs screen fades, a flash and window open and close tweens on a simulated clock of 1/60 s a
 * frame, and compares alpha and scale with values worked out per frame. The overlay tests need the
 * tween driver, the global assets and a loaded scene first; the window tests need just the tweens
 * and two objects. Time advances when a test calls RunFrames or RunSeconds, so the frame counts
 * are part of what is checked.
 */
#include "core/transitions/ScreenTransition.h"
#include "core/GlobalAssets.h"
#include "core/GlobalCoroutine.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/transitions/AnimationSequences.h"
#include "core/transitions/BackgroundImagePair.h"
#include "core/transitions/ScreenFlash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;

namespace {

// The overlays come from the built-in templates that the global-assets
// object registers, as in the app.
class ScreenTransitionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The cached prefabs and the remembered global-assets object are static and outlive a
        // test, so both are cleared before CreateOnce builds a new set.
        PrefabCacher::ResetForTests();
        GlobalAssets::Forget();
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        ASSERT_NE(GlobalAssets::CreateOnce(), nullptr);
        engine::SceneManager::Register("A", [](engine::Scene&) {});
        engine::SceneManager::Register("B", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("A");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::TweenDriver::Uninstall();
        GlobalAssets::Forget();
        PrefabCacher::ResetForTests();
    }
    static float Alpha(const engine::Ref<ScreenTransition>& overlay) { return overlay->_canvasGroup->alpha; }
    // Runs frames until the overlay's alpha reaches `target`; the number of frames run.
    int FramesUntil(const engine::Ref<ScreenTransition>& overlay, float target) {
        int frames = 0;
        // The exact comparison works because a finished fade lands on its end value. The limit of
        // 100 turns a stuck fade into a wrong count instead of an endless loop, and a destroyed
        // overlay ends the loop before its alpha is read.
        while (overlay && Alpha(overlay) != target && frames < 100) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

// Fade in, a scene change under the overlay, fade out: each fade takes
// exactly 15 frames of 1/60 s and the overlay is gone after the second.
TEST_F(ScreenTransitionTest, BlackOverlayFadesInSurvivesTheSceneChangeAndFadesOutOnTheFrameClock) {
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToBlack());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(Alpha(overlay), 0.0f);
    EXPECT_EQ(overlay->_image->color, engine::Color::Black());
    bool faded = false, gone = false;
    // The lambda captures nothing because the closure is a temporary that dies with this statement
    // while the coroutine lives on. Parameters are copied into the coroutine frame, so they stay
    // valid after each wait.
    GlobalCoroutine::StartNew([](engine::Ref<ScreenTransition> o, bool* f, bool* g) -> engine::Routine<> {
        co_await o->FadeToColor();
        *f = true;
        co_await engine::SceneManager::LoadSceneAsync("B");
        co_await o->FadeInAndDestroy();
        *g = true;
    }(overlay, &faded, &gone));
    // Frames with the overlay part-way, until it is opaque.
    EXPECT_EQ(FramesUntil(overlay, 1.0f), 15);
    EXPECT_FALSE(faded);
    RunFrames(1);
    EXPECT_TRUE(faded) << "the routine goes on at the end of the next frame";
    // The loop waits out a load of unknown length until alpha leaves 1. By then one fade-out frame
    // is used, which leaves 15 - 1 = 14 to count.
    while (overlay && Alpha(overlay) == 1.0f) {
        RunFrames(1);
    }
    ASSERT_TRUE(overlay) << "kept across the scene load";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(FramesUntil(overlay, 0.0f), 14) << "the first of its 15 frames has run";
    EXPECT_TRUE(overlay);
    RunFrames(2);
    EXPECT_FALSE(overlay);
    EXPECT_TRUE(gone);
}

TEST_F(ScreenTransitionTest, WhiteOverlayBelongsToItsSceneAndANewFadeStartsWhereTheOldStopped) {
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToWhite());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->_image->color, engine::Color::White());
    overlay->StartRoutine(overlay->FadeToColor());
    RunFrames(6);
    float partial = Alpha(overlay);
    ASSERT_GT(partial, 0.0f);
    ASSERT_LT(partial, 1.0f);
    auto first = overlay->currentSequence();
    overlay->StartRoutine(overlay->FadeInAndDestroy());
    RunFrames(1); // the new fade starts at the end of this frame
    float atKill = Alpha(overlay);
    // The first fade still advances in the frame that starts the second, so alpha passes the value
    // read before. The kill comes at the end of that frame.
    EXPECT_GT(atKill, partial);
    EXPECT_FALSE(first->IsActive()) << "killed by the new fade";
    EXPECT_FALSE(first->IsComplete());
    RunFrames(1);
    EXPECT_LT(Alpha(overlay), atKill) << "from where the first fade stopped, down";
    EXPECT_GT(Alpha(overlay), 0.0f);

    engine::Ref<ScreenTransition> other(ScreenTransition::CreateFadeToWhite());
    other->StartRoutine(other->FadeToColor());
    RunFrames(2);
    auto running = other->currentSequence();
    engine::SceneManager::LoadScene("B");
    RunFrames(1);
    EXPECT_FALSE(other) << "a white overlay goes with its scene";
    EXPECT_FALSE(running->IsActive()) << "and its fade with it";
}

TEST_F(ScreenTransitionTest, FlashIsFullAtOneSecondAndGoneAtThree) {
    engine::Ref<ScreenFlash> flash(ScreenFlash::Create());
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->_canvasGroup->alpha, 0.0f);
    RunSeconds(1.0);
    EXPECT_NEAR(flash->_canvasGroup->alpha, 1.0f, 1e-4);
    RunSeconds(1.0);
    // The fall runs from 1 s to 3 s, so this is its midpoint: OutCubic has covered 1 - 0.5^3 =
    // 0.875 of the way, leaving alpha near 0.125.
    EXPECT_GT(flash->_canvasGroup->alpha, 0.0f);
    EXPECT_LT(flash->_canvasGroup->alpha, 0.5f) << "OutCubic falls fast";
    RunSeconds(1.0);
    RunFrames(1);
    EXPECT_FALSE(flash);
}

class AnimationSequencesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        window = GameObject::Create("Window");
        background = GameObject::Create("Dim")->AddComponent<engine::CanvasGroup>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::TweenDriver::Uninstall();
    }
    float ScaleX() const { return window->transform().localScale().x; }
    GameObject* window = nullptr;
    engine::CanvasGroup* background = nullptr;
};

TEST_F(AnimationSequencesTest, OpenOvershootsByATenthAndSettlesOnTheWindowsScale) {
    window->transform().setLocalScale({2, 2, 2});
    // The call takes the window's present scale as its target and sets scale and alpha to 0 before
    // a frame has run. With 2 the peak is 2 * 1.1 = 2.2 at frame 15, and the scale is back at 2 at
    // frame 30.
    auto sequence = AnimationSequences::PlayWindowOpenSequence(window->transform(), *background);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_EQ(background->alpha, 0.0f);
    RunFrames(15);
    EXPECT_NEAR(ScaleX(), 2.2f, 1e-4);
    EXPECT_GT(background->alpha, 0.0f);
    EXPECT_LT(background->alpha, 1.0f) << "the background fades over the whole 0.5 s";
    RunFrames(15);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(background->alpha, 1.0f, 1e-4);
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(AnimationSequencesTest, OpenWithDelayDarkensFirstAndGrowsAfterTheDelay) {
    // The delay counts from the end of the fade: 0.25 s + 1.0 s keeps the window closed for 15 +
    // 60 = 75 frames. Growth takes 30 more, split here into 1 and 29.
    auto sequence =
        AnimationSequences::PlayWindowOpenSequenceWithWindowOpenDelay(window->transform(), *background, 1.0f);
    RunFrames(15);
    EXPECT_NEAR(background->alpha, 1.0f, 1e-4) << "fully dark at 0.25 s";
    RunFrames(60);
    EXPECT_EQ(ScaleX(), 0.0f) << "still closed at 1.25 s";
    RunFrames(1);
    EXPECT_GT(ScaleX(), 0.0f);
    RunFrames(29);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4) << "open at 1.75 s";
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(AnimationSequencesTest, CloseAfterAPartialOpenStartsFromTheCurrentScale) {
    auto open = AnimationSequences::PlayWindowOpenSequence(window->transform());
    RunFrames(6);
    float partial = ScaleX();
    ASSERT_GT(partial, 0.0f);
    ASSERT_LT(partial, 1.1f);
    // Killing the open sequence first keeps two tweens from writing the same scale. Closing swells
    // by a tenth from the current scale, say 0.6 to 0.66, and then shrinks to 0.
    open->Kill();
    auto close = AnimationSequences::PlayWindowCloseSequence(window->transform(), *background);
    RunFrames(15);
    EXPECT_NEAR(ScaleX(), partial * 1.1f, 1e-4);
    RunFrames(15);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_NEAR(background->alpha, 0.0f, 1e-4);
    EXPECT_TRUE(close->IsComplete());
}

TEST(BackgroundImagePair, CoverScaleTakesTheLargerOfHalfWidthAndPaddedHeight) {
    // Half the width gives 1000 / 800 = 1.25 and the padded height (1000 + 4 * 32) / 600 = 1.88,
    // so the height wins. In the next call 2000 / 800 = 2.5 beats 628 / 600.
    EXPECT_NEAR(BackgroundImagePair::CoverScale(2000, 1000, 800, 600, 32), 1.88f, 1e-5);
    EXPECT_NEAR(BackgroundImagePair::CoverScale(4000, 500, 800, 600, 32), 2.5f, 1e-5);
}

} // namespace
