/*
 * Exercises story launches from end to end: loaders are registered by key, a catalog of story data
 * files is written and served, and the launch routine is pumped frame by frame until it ends. The
 * activity type in a story's data picks the loader, and the tests then read the log, the overlay's
 * alpha and what the loader recorded. Registry, recordings, global assets and caches are static
 * state, so the fixture clears them around each test. Loaders must be registered and stories
 * installed before a launch.
 */
#include "activities/ActivityManager.h"
#include "activities/ActivitiesRegistrar.h"
#include "activities/memorymatch/StoryMemoryMatchLoader.h"
#include "activities/mixup/StoryMixupLoader.h"
#include "activities/stickers/StickerStoryTimeLoader.h"
#include "core/GlobalAssets.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/services/IActivityService.h"
#include "core/sound/SoundController.h"
#include "core/transitions/ScreenTransition.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// The black overlay's alpha, or -1 when there is none.
float OverlayAlpha() {
    // Alpha runs from 0 to 1, so -1 tells a destroyed overlay from one that is merely transparent.
    // An overlay without a canvas group also gives -1.
    auto* overlay = engine::GameObject::FindObjectOfType<ScreenTransition>();
    return overlay && overlay->_canvasGroup ? overlay->_canvasGroup->alpha : -1.0f;
}

// A loader that records its runs, with what it found on the screen and the speakers then.
struct RecordingLoader : ActivityLoader {
    // Registration takes only the loader's type, so a test holds no instance to query and the
    // records have to be static. They outlive a test, which is why SetUp empties them. One run
    // adds one entry to each list.
    static inline std::vector<int> runs;
    static inline std::vector<float> overlayAlphas;
    static inline std::vector<bool> musicPlaying;
    std::string GetName() const override { return "scene_arrange"; }
    // Hands over to a static coroutine, whose frame keeps the story id but no pointer to this
    // loader.
    engine::Routine<> Load(int storyId) override { return Run(storyId); }
    static engine::Routine<> Run(int storyId) {
        runs.push_back(storyId);
        overlayAlphas.push_back(OverlayAlpha());
        SoundController* sound = SoundController::Instance();
        // A missing sound controller is recorded as false too, so a test that expects silence must
        // first prove that music was playing.
        musicPlaying.push_back(sound && sound->musicPlayer().IsPlaying());
        co_return;
    }
};

// Empty component that exists only because a routine is started on a component.
struct Host : engine::Component {};

class ActivityManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Several tests register the same key, and a key left over from an earlier test would make
        // the next registration throw.
        ActivityManager::ClearForTests();
        RecordingLoader::runs.clear();
        RecordingLoader::overlayAlphas.clear();
        RecordingLoader::musicPlaying.clear();
        // The overlay's template and the sound controller come with the global assets.
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        PrefabCacher::ResetForTests();
        GlobalAssets::Forget();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the
        // global assets being present.
        ASSERT_NE(GlobalAssets::CreateOnce(), nullptr);
    }
    // The engine fixture is torn down first, while the tween driver and the audio system are still
    // in place; the static caches and the audio system are released after it.
    void TearDown() override {
        ActivityManager::ClearForTests();
        EngineFixture::TearDown();
        engine::TweenDriver::Uninstall();
        GlobalAssets::Forget();
        PrefabCacher::ResetForTests();
        SoundController::ResetForTests();
        AssetManager::ClearCaches();
        engine::AudioSystem::Shutdown();
    }

    // Loads a catalog holding the story data files, each with its activity type.
    void InstallStories(const std::vector<std::pair<int, std::string>>& stories) {
        // The number becomes part of the asset key: story 3 is stored under "story3_data" with the
        // file name "story3_data.json". A number left out of the list has no data file at all,
        // which the error test uses for story 9.
        content_test::CatalogBuilder builder;
        builder.Bundle("stories");
        for (auto& [number, json] : stories) {
            std::string key = "story" + std::to_string(number) + "_data";
            builder.Asset(key, key + ".json", engine::AssetType::Text, json);
        }
        ASSERT_TRUE(ServeCatalog(builder.Write(DataDir() / "content")));
    }

    // Runs the launch routine on a host object until it ends.
    void Launch(int storyId) {
        // The launch outlives the scene change, as it does on the app manager.
        auto* hostObject = engine::GameObject::Create("Host");
        engine::DontDestroyOnLoad(hostObject);
        auto* host = hostObject->AddComponent<Host>();
        auto handle = host->StartRoutine(ActivityManager::StartActivity(storyId));
        // The limit of 120 frames turns a launch that never ends into a failed assertion instead
        // of an endless loop. That assertion leaves only this helper, so the calling test still
        // runs on.
        for (int i = 0; i < 120 && !handle.IsDone(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(handle.IsDone());
    }
};

TEST_F(ActivityManagerTest, TheInstalledLinkRegistersTheFourLoadersInOrder) {
    InstallActivityLinks();
    ASSERT_TRUE(Link<IActivityService>::IsInstalled());
    Link<IActivityService>::Get().RegisterActivityLoaders();
    EXPECT_EQ(ActivityManager::RegisteredKeys(),
              (std::vector<std::string>{"scene_arrange", "memory_match", "coloring_page", "sticker_sheet"}));
}

TEST_F(ActivityManagerTest, ASecondRegistrationOfAKeyIsRefusedAndTheFirstStays) {
    // Both loaders answer to "scene_arrange", since the key comes from GetName and not from the
    // type.
    ActivityManager::RegisterActivityLoader<RecordingLoader>();
    try {
        ActivityManager::RegisterActivityLoader<StoryMixupLoader>();
        FAIL() << "the duplicate key was accepted";
    } catch (const DuplicateActivityLoaderError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: scene_arrange");
    }
    EXPECT_EQ(ActivityManager::RegisteredKeys(), std::vector<std::string>{"scene_arrange"});
    // The key list alone cannot show which loader is held under the key. Launching story 3 can,
    // because only RecordingLoader adds to runs.
    InstallStories({{3, R"({"title":"t","activity_type":"scene_arrange"})"}});
    Launch(3);
    EXPECT_EQ(RecordingLoader::runs, std::vector<int>{3}) << "the first loader still answers the key";
}

// A loader whose scene is not part of the program.
class NotBuiltLoader : public ActivityLoader {
public:
    std::string GetName() const override { return "sticker_sheet"; }
    // LoadNotBuilt ends the load with a log line naming the scene and the story instead of
    // changing the scene, so the launch can still go on to its fade.
    engine::Routine<> Load(int storyId) override { return LoadNotBuilt(this, storyId, "UnbuiltScene"); }
};

TEST_F(ActivityManagerTest, ALaunchRunsTheLoaderOfTheStoryActivityTypeBetweenTheFades) {
    ActivityManager::RegisterActivityLoader<NotBuiltLoader>();
    InstallStories({{8, R"({"activity_type":"sticker_sheet"})"}});
    testing_support::LogCapture log;
    Launch(8);
    EXPECT_TRUE(log.Contains("The activity scene \"UnbuiltScene\" is not built yet; story 8"));
    EXPECT_EQ(OverlayAlpha(), -1.0f) << "the overlay faded out and was destroyed";
}

// A scene without the loader's controller is logged and the overlay still goes.
TEST_F(ActivityManagerTest, AnActivitySceneWithoutItsControllerDoesNotLeaveTheScreenBlack) {
    // Registers the scene the loader asks for, but fills it with one plain object. The scene
    // change therefore works and only the lookup of the controller fails.
    engine::SceneManager::Register("StoryMixup", [](engine::Scene&) { engine::GameObject::Create("Empty"); });
    ActivityManager::RegisterActivityLoader<StoryMixupLoader>();
    InstallStories({{5, R"({"activity_type":"scene_arrange"})"}});
    testing_support::LogCapture log;
    Launch(5);
    EXPECT_TRUE(
        log.Contains("The activity scene \"StoryMixup\" has no StoryMixupController; back to the map"));
    EXPECT_EQ(OverlayAlpha(), -1.0f) << "the overlay faded out and was destroyed";
}

// The loader runs under the opaque black overlay with the music stopped.
TEST_F(ActivityManagerTest, TheLoaderRunsUnderTheOpaqueOverlayWithTheAudioStopped) {
    ActivityManager::RegisterActivityLoader<RecordingLoader>();
    InstallStories({{5, R"({"activity_type":"scene_arrange"})"}});
    // Puts the clip into the cache under its key, since the installed catalog holds story data
    // only.
    AssetManager::CacheAudioClipDirect("music_map",
                                       engine::AudioClip::Decode("music_map", audio_test::SineWav(3.0)));
    SoundController::PlayMusicTrack("music_map");
    // Without this check, the false recorded by the loader could simply mean that the music never
    // started.
    ASSERT_TRUE(SoundController::Instance()->musicPlayer().IsPlaying());
    Launch(5);
    // Comparing whole lists also proves that the loader ran exactly once. The overlay is at full
    // alpha during the load and gone, hence -1, once the launch has ended.
    EXPECT_EQ(RecordingLoader::overlayAlphas, std::vector<float>{1.0f});
    EXPECT_EQ(RecordingLoader::musicPlaying, std::vector<bool>{false});
    EXPECT_EQ(OverlayAlpha(), -1.0f);
}

// Unknown, empty and missing activity types, and a missing data file.
TEST_F(ActivityManagerTest, AnUnmatchedActivityTypeLogsTheExactErrorAndFadesBackIn) {
    ActivityManager::RegisterActivityLoader<RecordingLoader>();
    // Story 1 differs from the registered key in its capitals only, so it shows that the match is
    // case-sensitive. Stories 4 and 9, without the field and without the file, expect the same
    // message as story 2.
    InstallStories(
        {{1, R"({"activity_type":"Scene_Arrange"})"}, {2, R"({"activity_type":""})"}, {4, R"({})"}});
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Could not find an activity by the type name \"Scene_Arrange\"."},
        {2, "Could not find an activity by the type name \"\"."},
        {4, "Could not find an activity by the type name \"\"."},
        {9, "Could not find an activity by the type name \"\"."},
    };
    for (auto& [story, message] : cases) {
        SCOPED_TRACE(story);
        // A new capture for each story keeps a message logged by an earlier case from satisfying
        // this one.
        testing_support::LogCapture log;
        Launch(story);
        EXPECT_TRUE(log.Contains(message));
        EXPECT_EQ(OverlayAlpha(), -1.0f) << "the overlay faded back out";
    }
    EXPECT_TRUE(RecordingLoader::runs.empty());
}

} // namespace
