// The story page flow on the sample content (story 1, headless, virtual clock):
//   StoryPageTurn: wall time from Next to StoryContentLoaded, over the frames of the page change
//     with the page's narration on the device (the fixed waits pass on the virtual clock, so they
//     cost only their frames, which are not drawn; target: at most 50 ms);
//   StoryPageTurnMemory: resident memory after 200 page turns against after 10 (target: within
//     10 MB), reported as counters.
#include "core/GameManager.h"
#include "core/GlobalCoroutine.h"
#include "core/LocalizationManager.h"
#include "core/assets/AssetDecoding.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/sound/SoundController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/storage/DataFolder.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "story/StoryManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr double kStep = 1.0 / 60.0;

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Story 1 open in the story scene, on the sample catalogs the build packed.
class OpenStory {
public:
    OpenStory() {
        engine::Engine::Reset();
        folder_ =
            std::filesystem::temp_directory_path() / ("marivel-bench-story-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        engine::DataFolder::SetCurrent(folder_);
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        static bool registered = false;
        if (!registered) {
            registered = true;
            engine::StaticRegistrar::RunAll(); // the component types the templates name
        }
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        const std::filesystem::path content = MARIVEL_BENCH_CONTENT_DIR;
        auto& catalog = engine::ContentCatalog::Instance();
        engine::ContentCatalogSettings settings;
        settings.installedCatalog = content / "builtin" / "catalog.json";
        settings.cacheFolder = folder_ / "cache";
        catalog.Reset(settings);
        marivel::RegisterAssetDecoders(catalog);
        catalog.Initialize()->WaitForCompletion(10.0);
        catalog.LoadCatalog((content / "remote" / "catalog.json").string())->WaitForCompletion(10.0);
        hook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                             [] { engine::ContentCatalog::Instance().Update(); });

        auto* services = engine::GameObject::Create("Services");
        services->SetActive(false);
        services->AddComponent<marivel::PrefabCacher>()->SetPrefabs(
            {{"ScreenFadeToColor", {{marivel::UILayoutType::Any, {"ScreenFadeToColor"}}}},
             {"StoryTextPanel",
              {{marivel::UILayoutType::LeftToRight, {"StoryTextPanel"}},
               {marivel::UILayoutType::RightToLeft, {"StoryTextPanelRTL"}}}}});
        services->AddComponent<marivel::GlobalCoroutine>();
        services->AddComponent<marivel::SoundController>();
        services->AddComponent<marivel::DlcDownloadManager>();
        services->SetActive(true);
        // Story 1's narration on the device, as after its download: the pages play their clips.
        bool downloaded = false;
        services->GetComponent<marivel::DlcDownloadManager>()->DoDownloadForID(
            1, {}, [&downloaded](bool) { downloaded = true; }, {});
        for (int i = 0; i < 600 && !downloaded; ++i) {
            engine::Engine::Frame(kStep);
        }
        marivel::LocalizationManager::CacheStoryJson(1);
        marivel::GameManager::currentStoryInt = 1;
        engine::ResourceStore::Shared().LoadTemplate("StoryScene")->Instantiate();
        story_ = marivel::StoryManager::Instance();
        story_->StoryContentLoaded().Subscribe([this] { ++loaded_; });
        RunUntilLoaded();
        LetTheFadeGo();
    }
    ~OpenStory() {
        engine::Engine::RemovePhaseHook(hook_);
        engine::Engine::Reset();
        marivel::PrefabCacher::ResetForTests();
        marivel::LocalizationManager::ResetForTests();
        marivel::GameManager::currentStoryInt.reset();
        engine::ContentCatalog::Instance().Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Turns forward, and back from the last page, so the reading never ends; gives the wall time
    // from the turn to StoryContentLoaded (the white fade's frames after it are not counted).
    double Turn() {
        if (story_->currentPage() >= story_->PageCount() - 2) {
            forward_ = false;
        } else if (story_->currentPage() <= 1) {
            forward_ = true;
        }
        auto start = std::chrono::steady_clock::now();
        forward_ ? story_->NextPage() : story_->PreviousPage();
        RunUntilLoaded();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        LetTheFadeGo();
        return seconds;
    }

private:
    void RunUntilLoaded() {
        const int before = loaded_;
        for (int i = 0; i < 600 && loaded_ == before; ++i) {
            engine::Engine::Frame(kStep);
        }
    }
    // Lets the white fade go before the next turn.
    void LetTheFadeGo() {
        for (int i = 0; i < 20; ++i) {
            engine::Engine::Frame(kStep);
        }
    }

    std::filesystem::path folder_;
    marivel::StoryManager* story_ = nullptr;
    int loaded_ = 0;
    int hook_ = 0;
    bool forward_ = true;
};

void StoryPageTurn(benchmark::State& state) {
    OpenStory story;
    for (auto _ : state) {
        state.SetIterationTime(story.Turn());
    }
}
BENCHMARK(StoryPageTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void StoryPageTurnMemory(benchmark::State& state) {
    for (auto _ : state) {
        OpenStory story;
        for (int i = 0; i < 10; ++i) {
            story.Turn();
        }
        const long after10 = ResidentBytes();
        for (int i = 10; i < 200; ++i) {
            story.Turn();
        }
        const long after200 = ResidentBytes();
        state.counters["rss_after_10_MB"] = after10 / 1048576.0;
        state.counters["rss_after_200_MB"] = after200 / 1048576.0;
        state.counters["growth_MB"] = (after200 - after10) / 1048576.0;
    }
}
BENCHMARK(StoryPageTurnMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
