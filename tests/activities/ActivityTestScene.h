#pragma once

#include "activities/ActivitiesRegistrar.h"
#include "activities/ActivityWindow.h"
#include "core/GlobalAssets.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/IActivityWindows.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"

namespace activity_testing {

// A fresh engine with tweens, the built-in global assets (their template table holds the
// activity windows, the top bar and the confetti) and one empty scene.
class ActivitySceneFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        marivel::PrefabCacher::ResetForTests();
        marivel::GlobalAssets::Forget();
        ASSERT_NE(marivel::GlobalAssets::CreateOnce(), nullptr);
        marivel::InstallActivityLinks();
        engine::SceneManager::Register("Activity", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Activity");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        marivel::GlobalAssets::Forget();
        marivel::PrefabCacher::ResetForTests();
        engine::TweenDriver::Uninstall();
        engine::AudioSystem::Shutdown();
    }
};

} // namespace activity_testing
