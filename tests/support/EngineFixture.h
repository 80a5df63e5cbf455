#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace testing_support {

// A fresh engine for every test, advanced by a fixed virtual step.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    void RunFrames(int frames, double step = kStep) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame(step);
        }
    }
    // Runs frames until `seconds` of virtual time have passed.
    void RunSeconds(double seconds, double step = kStep) {
        int frames = static_cast<int>(seconds / step + 0.5);
        RunFrames(frames, step);
    }
};

} // namespace testing_support
