#pragma once

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace tween_testing {

constexpr double kStep = 1.0 / 60.0;

// Resets the process-wide manager around each test and steps it like a
// fixed-step headless frame loop.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::TweenManager::Instance().Init(); }
    void TearDown() override { engine::TweenManager::Instance().Init(); }

    // Runs `frames` updates of `dt` seconds (scaled and unscaled alike).
    void Step(int frames = 1, double dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            engine::TweenManager::Instance().Update(dt, dt);
        }
    }

    // A float tween on `value`.
    static std::shared_ptr<engine::ValueTween<float>> FloatTween(float& value, float end, double duration) {
        return engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end,
                                         duration);
    }

    // The number of the frame being (or last) updated; 1 for the first.
    int frame_ = 0;
};

} // namespace tween_testing
