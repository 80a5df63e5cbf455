/*
 * Builds story animators directly from code, so a test can step them through time and ask which
 * entry or clip is current. SetUp clears the caches and static state that animators share, and
 * TearDown puts back what a test may have changed. Animator and Skeletal embed a parsed record in
 * the component, so Serve is for tests that load design files or the sound through the catalog.
 * Manager adds a story manager whose panel state is set by hand. After building, a test has to run
 * a frame before the animators start.
 */
#pragma once

#include "core/GlobalCoroutine.h"
#include "core/WindowManager.h"
#include "core/assets/AssetDecoding.h"
#include "core/assets/AssetManager.h"
#include "core/registry/LinkRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "story/SoundStoryController.h"
#include "story/StoryManager.h"
#include "story/animation/ClipAnimatorController.h"
#include "story/animation/SkeletonAnimatorController.h"
#include "story/panel/TextPanelSelector.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace animator_testing {

// A skeleton with clips of known lengths: "idle" (1 s), "tap" (1 s),
// "short" (0.5 s) and "long" (2 s), all posing one bone.
inline const char* kSkeleton = R"({
  "format": "marivel-skeleton", "version": 1,
  "bones": [{"name": "root"}],
  "animations": [
    {"name": "idle", "duration": 1, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
    {"name": "tap", "duration": 1, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 20}]}}},
    {"name": "short", "duration": 0.5},
    {"name": "long", "duration": 2}
  ]
})";

// Animators built in code on a silent engine, with a small catalog holding
// design files and one sound, and an optional story manager whose narration
// panel can be opened and closed.
class AnimatorFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        marivel::LinkRegistry::ResetAll();
        marivel::AssetManager::ClearCaches();
        marivel::SoundStoryController::ResetForTests();
        // A static flag, cleared here and in TearDown so that a dialog one test leaves open cannot
        // affect another.
        marivel::WindowManager::modalDialogOpen = false;
        engine::SkeletonDataCache::Clear();
        // A fixed seed makes random choices and delays repeat from run to run.
        engine::Random::SetSeed(11);
    }
    void TearDown() override {
        // Zero means that Serve installed no hook, so there is nothing to remove.
        if (hook_) {
            engine::Engine::RemovePhaseHook(hook_);
        }
        marivel::WindowManager::modalDialogOpen = false;
        marivel::AssetManager::ClearCaches();
        engine::SkeletonDataCache::Clear();
        // The time scale is global; a test that slows or stops time would otherwise hand that on
        // to the next one.
        engine::Time::setTimeScale(1);
        EngineFixture::TearDown();
        // Comes after the base teardown, so the driver is still installed while the engine is
        // being taken down.
        engine::TweenDriver::Uninstall();
    }

    // Serves the given design files (key to text) and the sound "roar" from a catalog.
    void Serve(const std::map<std::string, std::string>& files) {
        // Call this once per test, since hook_ keeps a single id for TearDown to remove.
        content_test::CatalogBuilder builder;
        builder.Bundle("story");
        for (const auto& [key, text] : files) {
            // The key "door" becomes the text asset "door.json", still loaded under the key
            // "door".
            builder.Asset(key, key + ".json", engine::AssetType::Text, text);
        }
        auto wav = audio_test::SineWav(0.25);
        // The string is built from iterators because WAV data contains zero bytes, at which a C
        // string would end.
        builder.Asset("roar", "roar.wav", engine::AssetType::AudioClip, std::string(wav.begin(), wav.end()));
        auto catalogPath = builder.Write(DataDir() / "content");
        engine::ContentCatalogSettings settings;
        settings.cacheFolder = DataDir() / "cache";
        engine::ContentCatalog::Instance().Configure(settings);
        // Registered before the catalog is loaded, so the decoders are in place for the first
        // asset request.
        marivel::RegisterAssetDecoders(engine::ContentCatalog::Instance());
        auto load = engine::ContentCatalog::Instance().LoadCatalog(catalogPath.string());
        load->WaitForCompletion(5.0);
        // A fatal failure leaves this function but not the calling test, which goes on without the
        // hook below.
        ASSERT_TRUE(load->Succeeded()) << load->Error();
        // The catalog is updated in the early phase of a frame, so a test must run frames for its
        // later loads to move on.
        hook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                             [] { engine::ContentCatalog::Instance().Update(); });
    }

    static marivel::story::SkeletonAnimatorDesignData Record(const std::string& text) {
        auto read = engine::json::FromString<marivel::story::SkeletonAnimatorDesignData>(text);
        // A parse error fails the test without stopping it; the code falls back to a default
        // record, so callers still get an initialised one.
        EXPECT_TRUE(read.Ok()) << read.error;
        marivel::story::SkeletonAnimatorDesignData record =
            read.value.value_or(marivel::story::SkeletonAnimatorDesignData{});
        record.Initialize();
        return record;
    }

    // An animator of type T on a new object with an embedded, initialised record.
    template <class T> T* Animator(const std::string& name, const std::string& record) {
        auto* object = engine::GameObject::Create(name);
        auto* animator = object->AddComponent<T>();
        // Set before any frame has run, so the record is there when the animator starts its first
        // entry.
        animator->_skeletonAnimatorDesignData = Record(record);
        return animator;
    }

    // A skeletal animator driving a skeleton of kSkeleton's clips.
    marivel::SkeletonAnimatorController* Skeletal(const std::string& name, const std::string& record,
                                                  const char* skeletonText = kSkeleton) {
        auto* animator = Animator<marivel::SkeletonAnimatorController>(name, record);
        auto* skeleton = animator->gameObject()->AddComponent<engine::SkeletonAnimation>();
        // The animator's name is part of the cache key, "Bear" giving "Bear_skeleton", so
        // animators with different skeletons need different names.
        skeleton->SetSkeletonData(engine::SkeletonDataCache::FromText(name + "_skeleton", skeletonText));
        animator->_skeletonAnimation = skeleton;
        return animator;
    }

    // A story manager that never starts (so it loads nothing), with a narration panel.
    marivel::StoryManager* Manager(bool panelOpen) {
        auto* object = engine::GameObject::Create("StoryManager");
        // Inactive while it is put together, so both components are already disabled when the
        // object is switched on and neither gets to start.
        object->SetActive(false);
        auto* manager = object->AddComponent<marivel::StoryManager>();
        manager->setEnabled(false);
        auto* panel = object->AddComponent<marivel::TextPanelSelector>();
        panel->setEnabled(false);
        // Written straight to the field, so the panel is open or closed without a slide or a close
        // event.
        panel->_textPanelIsOpen = panelOpen;
        object->SetActive(true);
        manager->textPanelSelector = panel;
        return manager;
    }

    // The name of the design entry, not of the clip it plays: an entry "idle" that plays the clip
    // "sway" gives "idle". A dash means no entry.
    static std::string Playing(const marivel::StoryAnimatorController* a) {
        return a->_trackingAnimationData ? a->_trackingAnimationData->name : std::string("-");
    }
    // The animation on the skeleton's track 0, which can differ from the entry's name. A dash
    // stands for no skeleton or an empty track.
    static std::string Clip(const marivel::SkeletonAnimatorController* a) {
        auto entry = a->_skeletonAnimation ? a->_skeletonAnimation->GetCurrent(0) : nullptr;
        return entry ? entry->animationName() : std::string("-");
    }
    // A step of 1/64 s is exact in binary, so frame times add up without rounding: Run(0.5) is 32
    // frames.
    void Run(double seconds) { RunSeconds(seconds, 1.0 / 64.0); }

    int hook_ = 0;
};

} // namespace animator_testing
