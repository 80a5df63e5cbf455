#include "activities/ActivityManager.h"
#include "activities/mixup/StoryMixupLoader.h"
#include "core/AppLinks.h"
#include "core/registry/NotBuilt.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// A loader that records its runs, registered under a key of its own.
struct RecordingLoader : ActivityLoader {
    static inline std::vector<int> runs;
    std::string GetName() const override { return "scene_arrange"; }
    engine::Routine<> Load(int storyId) override { return Run(storyId); }
    static engine::Routine<> Run(int storyId) {
        runs.push_back(storyId);
        co_return;
    }
};

struct Host : engine::Component {};

class ActivityManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ActivityManager::ClearForTests();
        NotBuilt::Clear();
        RecordingLoader::runs.clear();
    }
    void TearDown() override {
        if (hook_) {
            engine::Engine::RemovePhaseHook(hook_);
        }
        engine::ContentCatalog::Instance().Configure({});
        ActivityManager::ClearForTests();
        EngineFixture::TearDown();
    }

    // Loads a catalog holding the story data files, each with its activity type.
    void InstallStories(const std::vector<std::pair<int, std::string>>& stories) {
        content_test::CatalogBuilder builder;
        builder.Bundle("stories");
        for (auto& [number, json] : stories) {
            std::string key = "story" + std::to_string(number) + "_data";
            builder.Asset(key, key + ".json", engine::AssetType::Text, json);
        }
        auto catalog = builder.Write(DataDir() / "content");
        engine::ContentCatalogSettings settings;
        settings.cacheFolder = DataDir() / "cache";
        engine::ContentCatalog::Instance().Configure(settings);
        auto load = engine::ContentCatalog::Instance().LoadCatalog(catalog.string());
        load->WaitForCompletion(5.0);
        ASSERT_TRUE(load->Succeeded()) << load->Error();
        hook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                             [] { engine::ContentCatalog::Instance().Update(); });
    }

    // Runs the launch routine on a host object until it ends.
    void Launch(int storyId) {
        auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
        auto handle = host->StartRoutine(ActivityManager::StartActivity(storyId));
        for (int i = 0; i < 30 && !handle.IsDone(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(handle.IsDone());
    }

    int hook_ = 0;
};

TEST_F(ActivityManagerTest, TheAppLinkRegistersTheFourLoadersInOrder) {
    engine::StaticRegistrar::RunAll();
    ASSERT_TRUE(AppLinks::registerActivityLoaders);
    AppLinks::registerActivityLoaders();
    EXPECT_EQ(ActivityManager::RegisteredKeys(),
              (std::vector<std::string>{"scene_arrange", "memory_match", "coloring_page", "sticker_sheet"}));
}

TEST_F(ActivityManagerTest, ASecondRegistrationOfAKeyIsRefusedAndTheFirstStays) {
    ActivityManager::RegisterActivityLoader<RecordingLoader>();
    try {
        ActivityManager::RegisterActivityLoader<StoryMixupLoader>();
        FAIL() << "the duplicate key was accepted";
    } catch (const DuplicateActivityLoaderError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: scene_arrange");
    }
    EXPECT_EQ(ActivityManager::RegisteredKeys(), std::vector<std::string>{"scene_arrange"});
    InstallStories({{3, R"({"title":"t","activity_type":"scene_arrange"})"}});
    Launch(3);
    EXPECT_EQ(RecordingLoader::runs, std::vector<int>{3}) << "the first loader still answers the key";
}

TEST_F(ActivityManagerTest, ALaunchRunsTheLoaderOfTheStoryActivityTypeBetweenTheFades) {
    ActivityManager::RegisterActivityLoader<StoryMixupLoader>();
    InstallStories({{5, R"({"activity_type":"scene_arrange"})"}});
    testing_support::LogCapture log;
    Launch(5);
    EXPECT_TRUE(log.Contains("The activity scene \"StoryMixup\" is not built yet; story 5"));
    EXPECT_EQ(NotBuilt::Calls(),
              (std::vector<std::string>{"ScreenTransition.CreateFadeToBlack", "SoundController.StopAllAudio",
                                        "ScreenTransition.FadeInAndDestroy"}));
}

// Unknown, empty and missing activity types, and a missing data file.
TEST_F(ActivityManagerTest, AnUnmatchedActivityTypeLogsTheExactErrorAndFadesBackIn) {
    ActivityManager::RegisterActivityLoader<RecordingLoader>();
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
        NotBuilt::Clear();
        testing_support::LogCapture log;
        Launch(story);
        EXPECT_TRUE(log.Contains(message));
        ASSERT_FALSE(NotBuilt::Calls().empty());
        EXPECT_EQ(NotBuilt::Calls().back(), "ScreenTransition.FadeInAndDestroy");
    }
    EXPECT_TRUE(RecordingLoader::runs.empty());
}

} // namespace
