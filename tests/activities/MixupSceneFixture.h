/*
 * Runs the card activity inside the app's own scene flow on a headless screen, so tests can launch
 * a story, drag cards and watch windows and scenes change. SetUp resets the app's shared state and
 * registers the map and activity scenes. A test then calls UseSampleContent or UseCatalog, which
 * loads content and opens the map, and only after that Launch or PlayPastTheTutorial. The lookups
 * search for live objects at each call, since scene changes replace them. TearDown detaches what
 * the fixture hooked into the engine before the base class takes the engine down.
 */
#pragma once

#include "activities/ActivitiesRegistrar.h"
#include "activities/ActivityManager.h"
#include "activities/ActivityWindow.h"
#include "activities/mixup/Card.h"
#include "activities/mixup/CardDrawer.h"
#include "activities/mixup/CardSlot.h"
#include "activities/mixup/StoryMixupController.h"
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/LocalizationManager.h"
#include "core/ProgressNotifications.h"
#include "core/assets/AssetDecoding.h"
#include "core/assets/AssetManager.h"
#include "core/console/DeveloperConsole.h"
#include "core/registry/NotBuilt.h"
#include "core/services/IActivityService.h"
#include "core/sound/SoundController.h"
#include "core/transitions/ScreenTransition.h"
#include "core/windows/NoticeWindow.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/activities/HeadlessSceneFixture.h"
#include "tests/engine/content/ContentFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mixup_testing {

using marivel::mixup::Card;
using marivel::mixup::CardDrawer;
using marivel::mixup::CardSlot;
using marivel::mixup::StoryMixupController;

// The app's scene flow on the headless screen: the app manager's map scene, the
// activities' links, the built-in templates, and either the app's own sample content (the
// built catalogs) or a catalog a test writes.
class MixupSceneFixture : public activity_testing::HeadlessSceneFixture {
protected:
    void SetUp() override {
        HeadlessSceneFixture::SetUp();
        marivel::GameManager::ResetForTests();
        marivel::GlobalAssets::Forget();
        marivel::LocalizationManager::ResetForTests();
        marivel::SoundController::ResetForTests();
        marivel::ActivityManager::ClearForTests();
        marivel::DeveloperConsole::ClearCommandsForTests();
        marivel::InstallActivityLinks();
        marivel::GameManager::startupRan = true;
        // The handler captures this while the event is static and outlives the fixture, so the id
        // is kept for TearDown to unsubscribe.
        progressSubscription_ =
            marivel::ProgressNotifications::playerProgressUpdated.Subscribe([this] { ++progressUpdates; });
        engine::SceneManager::Register(marivel::GameManager::MenuSceneName, [](engine::Scene&) {
            // The map scene can be loaded again after an activity, and a manager that is still
            // there must not get a twin.
            if (!marivel::GameManager::Instance()) {
                engine::GameObject::Create("GameManager")->AddComponent<marivel::GameManager>();
            }
            marivel::GlobalAssets::CreateOnce();
            engine::GameObject::Create("Map");
        });
        engine::SceneManager::Register("StoryMixup", [](engine::Scene&) {
            auto scene = engine::ResourceStore::Shared().LoadTemplate("mixup/StoryMixup");
            // A failed assertion leaves only this lambda: the test is marked as failed, but the
            // scene stays empty and the caller goes on.
            ASSERT_TRUE(scene && scene->Instantiate());
        });
    }
    void TearDown() override {
        marivel::ProgressNotifications::playerProgressUpdated.Unsubscribe(progressSubscription_);
        // 0 means no content was set up, so there is no hook to remove.
        if (hook_) {
            engine::Engine::RemovePhaseHook(hook_);
        }
        HeadlessSceneFixture::TearDown();
    }
    void ResetAppState() override {
        marivel::GameManager::ResetForTests();
        marivel::GlobalAssets::Forget();
        marivel::LocalizationManager::ResetForTests();
        marivel::SoundController::ResetForTests();
        marivel::ActivityManager::ClearForTests();
        marivel::DeveloperConsole::ClearCommandsForTests();
    }

    // The app's sample content as the build packed it.
    void UseSampleContent() {
        auto content = std::filesystem::path(MARIVEL_TEST_BINARY_DIR) / "content";
        engine::ContentCatalogSettings settings;
        settings.installedCatalog = content / "builtin" / "catalog.json";
        settings.cacheFolder = DataDir() / "cache";
        Configure(settings);
        auto load =
            engine::ContentCatalog::Instance().LoadCatalog((content / "remote" / "catalog.json").string());
        load->WaitForCompletion(10.0);
        // On failure this returns before OpenMap, and only from this helper; the calling test
        // continues without a map. UseCatalog behaves the same way.
        ASSERT_TRUE(load->Succeeded()) << load->Error();
        OpenMap();
    }
    // A catalog of the test's own.
    void UseCatalog(const content_test::CatalogBuilder& builder) {
        auto catalog = builder.Write(DataDir() / "content");
        // Sets no installed catalog, so a test works with just the content it wrote itself.
        engine::ContentCatalogSettings settings;
        settings.cacheFolder = DataDir() / "cache";
        Configure(settings);
        auto load = engine::ContentCatalog::Instance().LoadCatalog(catalog.string());
        load->WaitForCompletion(5.0);
        ASSERT_TRUE(load->Succeeded()) << load->Error();
        OpenMap();
    }

    // The app manager starts the story's activity; runs until the launch's overlay is gone.
    // Whether a start window or a notice was up before the overlay began to fade in.
    bool Launch(int storyId) {
        marivel::GameManager::Instance()->StartActivity(storyId);
        bool opaque = false, coverLifted = false, readyBeforeFadeIn = false;
        // At most 600 frames, 10 seconds at 60 a second. Running out is not reported as such: the
        // result is false if the cover had not lifted by then.
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            auto* overlay = engine::GameObject::FindObjectOfType<marivel::ScreenTransition>();
            // -1 stands for no overlay or one without a canvas group. It is below 1, so an overlay
            // that vanishes straight from opaque also counts as lifted.
            float alpha = overlay && overlay->_canvasGroup ? overlay->_canvasGroup->alpha : -1;
            if (alpha >= 1) {
                opaque = true;
            } else if (opaque && !coverLifted) {
                // Looks once, on the first frame the cover is no longer opaque; a window that
                // appears later does not make the result true.
                coverLifted = true;
                readyBeforeFadeIn = Window() || Notice();
            }
            // In the first frames the overlay may not exist yet, so its absence ends the wait only
            // after it has been opaque.
            if (opaque && !overlay) {
                break;
            }
        }
        return readyBeforeFadeIn;
    }

    static StoryMixupController* Controller() {
        return engine::GameObject::FindObjectOfType<StoryMixupController>();
    }
    static marivel::ActivityWindow* Window() {
        return engine::GameObject::FindObjectOfType<marivel::ActivityWindow>();
    }
    static marivel::NoticeWindow* Notice() {
        return engine::GameObject::FindObjectOfType<marivel::NoticeWindow>();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    static bool BackOnTheMapAtThePopUp(int storyId) {
        // Needs the map scene active, the pop-up recorded for this story, and the overlay gone.
        // For story 7 the text looked for is "StandaloneStoryPanel.Create(7, StoryIncomplete)".
        return ActiveScene() == marivel::GameManager::MenuSceneName &&
               marivel::NotBuilt::Contains("StandaloneStoryPanel.Create(" + std::to_string(storyId) +
                                           ", StoryIncomplete)") &&
               !engine::GameObject::FindObjectOfType<marivel::ScreenTransition>();
    }

    // One finger pressed at `from`'s centre, moved to `to`'s centre over a few frames, released.
    void Drag(engine::GameObject* from, engine::GameObject* to, double holdSeconds = 0.05) {
        // Both centres are taken before the press, so the path stays fixed even if the card or
        // slot moves during the drag.
        engine::Vec2 a = Centre(from), b = Centre(to);
        engine::PointerInput::PushDown(0, a);
        Frames(1);
        // The default 0.05 s comes to 3 frames: 0.05 * 60 + 0.5 = 3.5, cut to a whole number.
        Seconds(holdSeconds);
        for (int i = 1; i <= 12; ++i) {
            // Step 3 is a quarter of the way and step 12 reaches the target, so the finger is
            // already there before it is released.
            engine::PointerInput::PushMove(0, a + (b - a) * (static_cast<float>(i) / 12));
            Frames(1);
        }
        engine::PointerInput::PushUp(0, b);
        Frames(1);
    }
    static engine::Vec2 Centre(engine::GameObject* object) {
        // Brings the layout up to date first, because objects may have been placed or moved since
        // the last frame.
        engine::Canvas::ForceUpdateCanvases();
        return object->GetComponent<engine::RectTransform>()->ScreenCenter();
    }
    static engine::GameObject* SlotObject(int i) {
        const auto& slots = Controller()->cardDrawer()->cardSlots();
        // at() throws for an index out of range, and a negative one becomes a huge unsigned value
        // and throws too. The controller must exist, so launch the activity first.
        return slots.at(static_cast<std::size_t>(i))->gameObject();
    }
    static engine::GameObject* CardObject(int i) {
        return Controller()->cards().at(static_cast<std::size_t>(i))->gameObject();
    }
    // Start window, play, and the tutorial waited out.
    void PlayPastTheTutorial(int storyId) {
        ASSERT_TRUE(Launch(storyId));
        ASSERT_NE(Window(), nullptr);
        Window()->_playButton->Press();
        // 420 frames on the virtual clock; the check after it fails if the tutorial still holds
        // the input by then.
        Seconds(7);
        ASSERT_TRUE(Controller()->isInputOn());
    }

    // Counts from the opening of the map, as OpenMap sets it back to 0.
    int progressUpdates = 0;

private:
    void Configure(engine::ContentCatalogSettings settings) {
        auto& catalog = engine::ContentCatalog::Instance();
        catalog.Configure(settings);
        // Decoders go in before any catalog is loaded, so they are in place when the first asset
        // is asked for.
        marivel::RegisterAssetDecoders(catalog);
        catalog.Initialize();
        // Updates the catalog in the early phase of the frames. Call Configure once per test: a
        // second call would overwrite the id, and TearDown could no longer remove the first hook.
        hook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                             [] { engine::ContentCatalog::Instance().Update(); });
    }
    void OpenMap() {
        engine::SceneManager::LoadScene(marivel::GameManager::MenuSceneName);
        Frames(2);
        ASSERT_NE(marivel::GameManager::Instance(), nullptr);
        marivel::Link<marivel::IActivityService>::Get().RegisterActivityLoaders();
        // Clears the records and the counter last, so that tests see only what happens after the
        // map is open.
        marivel::NotBuilt::Clear();
        progressUpdates = 0;
    }

    int hook_ = 0;
    int progressSubscription_ = 0;
};

} // namespace mixup_testing
