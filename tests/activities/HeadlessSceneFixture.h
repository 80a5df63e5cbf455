#pragma once

#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace activity_testing {

// What every activity scene test stands on: a fresh engine and data folder, a headless 1170x540
// screen on the virtual clock, no fingers down and all input on, silent audio, tweens, and empty
// template and picture caches. A fixture built on it adds its own set-up after SetUp(), and puts
// back the app's own state in ResetAppState(), which runs once the engine's objects are gone and
// before audio, tweens and the screen are shut down.
class HeadlessSceneFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kWidth = 1170;
    static constexpr int kHeight = 540;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::EventSystem::current().Reset();
        engine::PointerInput::Clear();
        engine::TouchInput::Reset();
        engine::platform::FrontEndOptions options;
        options.width = kWidth;
        options.height = kHeight;
        runner_ = std::make_unique<engine::platform::HeadlessRunner>(options);
        ASSERT_TRUE(runner_->Open());
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        marivel::PrefabCacher::ResetForTests();
        marivel::AssetManager::ClearCaches();
    }
    void TearDown() override {
        engine::TouchInput::SetAllInput(true);
        EngineFixture::TearDown();
        engine::EventSystem::current().Reset();
        engine::PointerInput::Clear();
        ResetAppState();
        marivel::PrefabCacher::ResetForTests();
        marivel::AssetManager::ClearCaches();
        engine::TweenDriver::Uninstall();
        engine::AudioSystem::Shutdown();
        runner_.reset();
    }

    virtual void ResetAppState() {}

    void Frames(int n) { runner_->RunFrames(n); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    std::unique_ptr<engine::platform::HeadlessRunner> runner_;
};

} // namespace activity_testing
