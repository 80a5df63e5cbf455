// The map over the built sample content, headless: a cold start to the first frame with its 41
// icons, a refresh of every icon's overlay, and an idle map frame without and with drawing at
// 2340x1080 (software renderer); the progression screens: re-enabling the awards and the
// challenges panels and updating the menu's counters; the settings' language page opened for the
// first time and again, the manage-stories list rebuilt with all 41 stories on the device, and
// the story downloads window's set-up of its 41 tiles.
#include "accounts/AccountsRegistrar.h"
#include "core/GameManager.h"
#include "core/assets/AssetDecoding.h"
#include "core/config/PlatformManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "map/MapLinks.h"
#include "map/MapScene.h"
#include "map/MenuManager.h"
#include "map/StoryIconDisplay.h"
#include "map/StoryPanelManager.h"
#include "map/progression/CollectiblesButtons.h"
#include "map/progression/MetaProgression.h"
#include "map/settings/LanguageOption.h"
#include "map/settings/ManageStoriesPopulator.h"
#include "map/settings/ManageStoriesWindow.h"
#include "map/settings/SelectLanguageWindow.h"
#include "map/settings/StoryDownloadManagerWindow.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace marivel;

namespace {

const std::filesystem::path kContent = MARIVEL_BENCH_CONTENT_DIR;

// A fresh engine, data folder and catalog, with the map scene registered and not yet loaded.
std::unique_ptr<engine::platform::HeadlessRunner> Boot() {
    static int run = 0;
    engine::Engine::Reset();
    const auto data = std::filesystem::temp_directory_path() /
                      ("marivel-bench-map-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::DataFolder::SetCurrent(data);
    engine::platform::FrontEndOptions options;
    options.width = 2340;
    options.height = 1080;
    auto runner = std::make_unique<engine::platform::HeadlessRunner>(options);
    if (!runner->Open()) {
        return nullptr;
    }
    // The app manager's reset gives the catalog a fresh state, so it comes before the catalog's.
    GameManager::ResetForTests();
    MetaProgression::ResetForTests();
    auto& catalog = engine::ContentCatalog::Instance();
    engine::ContentCatalogSettings settings;
    settings.installedCatalog = kContent / "builtin" / "catalog.json";
    settings.cacheFolder = data / "ContentCache";
    catalog.Reset(settings);
    RegisterAssetDecoders(catalog);
    static bool once = false;
    if (!once) {
        once = true;
        engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                     [] { engine::ContentCatalog::Instance().Update(); });
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::UiSystem::Install();
        engine::StaticRegistrar::RunAll();
    }
    catalog.Initialize();
    Platform::PlatformManager::SetBundledCatalogPath((kContent / "remote" / "catalog.json").string());
    InstallAccountsLinks();
    InstallMapLinks();
    engine::SceneManager::Register(GameManager::MenuSceneName, [](engine::Scene&) {
        if (!GameManager::Instance()) {
            engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        }
        if (!MetaProgression::Instance()) {
            auto* holder = engine::GameObject::Create("MetaProgression");
            engine::DontDestroyOnLoad(holder);
            holder->AddComponent<MetaProgression>();
        }
        MapScene::Build();
    });
    return runner;
}

void StartMap(engine::platform::HeadlessRunner& runner) {
    engine::SceneManager::LoadScene(GameManager::MenuSceneName);
    for (int i = 0; i < 600 && !GameManager::startupRan; ++i) {
        runner.Frame();
    }
    runner.Frame();
}

// The set-up of every benchmark but the cold start: a fresh map, started and on screen. Without
// a software renderer the benchmark is skipped and there is no runner.
std::unique_ptr<engine::platform::HeadlessRunner> StartedMap(benchmark::State& state) {
    auto runner = Boot();
    if (!runner) {
        state.SkipWithError("no software renderer");
        return nullptr;
    }
    StartMap(*runner);
    return runner;
}

// Frames run while one lives are not drawn: no renderer is current.
class Undrawn {
public:
    Undrawn() : renderer_(engine::Renderer::Current()) { engine::Renderer::SetCurrent(nullptr); }
    ~Undrawn() { engine::Renderer::SetCurrent(renderer_); }
    Undrawn(const Undrawn&) = delete;
    Undrawn& operator=(const Undrawn&) = delete;

private:
    engine::Renderer* renderer_;
};

void BM_MapColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = Boot();
        if (!runner) {
            state.SkipWithError("no software renderer");
            return;
        }
        state.ResumeTiming();
        StartMap(*runner);
        benchmark::DoNotOptimize(StoryPanelManager::Instance());
    }
    state.counters["icons"] =
        static_cast<double>(engine::GameObject::FindObjectsOfType<StoryIconDisplay>(true).size());
}
BENCHMARK(BM_MapColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RefreshStoryNavIcons(benchmark::State& state) {
    auto runner = StartedMap(state);
    if (!runner) {
        return;
    }
    for (auto _ : state) {
        StoryPanelManager::Instance()->RefreshStoryNavIcons();
    }
}
BENCHMARK(BM_RefreshStoryNavIcons)->Unit(benchmark::kMillisecond);

void BM_IdleMapFrame(benchmark::State& state, bool drawn) {
    auto runner = StartedMap(state);
    if (!runner) {
        return;
    }
    for (int i = 0; i < 400; ++i) { // past the title banner and the overlay's fade
        runner->Frame();
    }
    std::optional<Undrawn> undrawn;
    if (!drawn) {
        undrawn.emplace();
    }
    for (auto _ : state) {
        runner->Frame();
    }
}
BENCHMARK_CAPTURE(BM_IdleMapFrame, undrawn, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleMapFrame, drawn_2340x1080, true)->Unit(benchmark::kMillisecond);

// Re-enabling a collectibles panel rebuilds its list; the frame after it localises the rows'
// texts and lays them out (undrawn). The panel was shown and drawn once, so the text cache is warm.
void BM_PanelReEnable(benchmark::State& state, engine::Ref<engine::GameObject> MenuManager::*panel,
                      int frames) {
    auto runner = StartedMap(state);
    if (!runner) {
        return;
    }
    MenuManager* menu = MenuManager::Instance();
    engine::GameObject* shown = (menu->*panel).Get();
    menu->SetCollectiblesPanelActive(shown);
    for (int i = 0; i < 3; ++i) {
        runner->Frame();
    }
    Undrawn undrawn;
    for (auto _ : state) {
        shown->SetActive(false);
        shown->SetActive(true);
        for (int i = 0; i < frames; ++i) {
            runner->Frame();
        }
    }
    state.counters["rows"] =
        static_cast<double>(shown->GetComponentsInChildren<engine::RectTransform>().size());
}
BENCHMARK_CAPTURE(BM_PanelReEnable, awards, &MenuManager::awardsPanel, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PanelReEnable, challenges, &MenuManager::challengesPanel, 2)
    ->Unit(benchmark::kMillisecond);

void BM_UpdateNumbers(benchmark::State& state) {
    auto runner = StartedMap(state);
    if (!runner) {
        return;
    }
    for (int story = 1; story <= 10; ++story) {
        MetaProgression::Instance()->StoryComplete(story);
        MetaProgression::Instance()->CollectGemAsRandomCollectible();
    }
    auto* counters = engine::GameObject::FindObjectOfType<CollectiblesButtons>();
    for (auto _ : state) {
        counters->UpdateNumbers();
    }
}
BENCHMARK(BM_UpdateNumbers)->Unit(benchmark::kMicrosecond);

// Opens the language page over the settled map as the settings page's language row does: builds
// it from its template and runs drawn frames until the first frame that shows its 70 entries (the
// English table's load answers on the next frame) has been drawn. The page is left open.
SelectLanguageWindow* OpenLanguagePage(engine::platform::HeadlessRunner& runner) {
    engine::Ref<SelectLanguageWindow> page(SelectLanguageWindow::Create());
    for (int i = 0; i < 60 && page && page->options().size() < 70; ++i) {
        runner.Frame();
    }
    return page && page->options().size() == 70 ? page.Get() : nullptr;
}

// The map as a user meets it when opening the settings: started, past the title banner and the
// start-up overlay's fade.
std::unique_ptr<engine::platform::HeadlessRunner> SettledMap(benchmark::State& state) {
    auto runner = StartedMap(state);
    for (int i = 0; runner && i < 400; ++i) {
        runner->Frame();
    }
    return runner;
}

// The first opening pays for the fonts and the text of the 70 names in their own scripts; the
// text cache is cold only once per process, so this runs once, first.
void BM_LanguagePageFirstOpening(benchmark::State& state) {
    auto runner = SettledMap(state);
    if (!runner) {
        return;
    }
    for (auto _ : state) {
        auto* page = OpenLanguagePage(*runner);
        if (!page) {
            state.SkipWithError("the language page did not build its list");
            return;
        }
        state.PauseTiming();
        page->Dispose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LanguagePageFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening the page again, the text cache warm: with its drawn frame (Arg 1) or with the frames
// undrawn (Arg 0: the template and the 70 entries alone).
void BM_LanguagePageReopening(benchmark::State& state) {
    auto runner = SettledMap(state);
    if (!runner) {
        return;
    }
    if (auto* page = OpenLanguagePage(*runner)) {
        page->Dispose();
        runner->Frame();
    }
    std::optional<Undrawn> undrawn;
    if (state.range(0) == 0) {
        undrawn.emplace();
    }
    for (auto _ : state) {
        auto* page = OpenLanguagePage(*runner);
        if (!page) {
            state.SkipWithError("the language page did not build its list");
            break;
        }
        // The page goes, and is freed by a frame, outside the timing: an opening does not pay for
        // the previous page's teardown.
        state.PauseTiming();
        page->Dispose();
        runner->Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LanguagePageReopening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RefreshStoryList41(benchmark::State& state) {
    auto runner = StartedMap(state);
    if (!runner) {
        return;
    }
    for (int story = 1; story <= 41; ++story) {
        DlcDownloadManager::Instance()->SetDownloaded(Languages::_en, story);
    }
    ManageStoriesWindow::Create();
    runner->Frame();
    auto* list = ManageStoriesPopulator::Instance();
    if (!list) {
        state.SkipWithError("no manage-stories list");
        return;
    }
    for (auto _ : state) {
        list->RefreshStoryList();
    }
    state.counters["rows"] = static_cast<double>(list->optionParent->childCount());
}
BENCHMARK(BM_RefreshStoryList41)->Unit(benchmark::kMillisecond);

void BM_DownloadsWindowInitialize(benchmark::State& state) {
    auto runner = StartedMap(state);
    if (!runner) {
        return;
    }
    for (int i = 0; i < 600 && !MenuManager::StoryIconSpritesCached(); ++i) {
        runner->Frame();
    }
    if (!MenuManager::StoryIconSpritesCached()) {
        state.SkipWithError("the story icon sprites were not cached");
        return;
    }
    auto* window = StoryDownloadManagerWindow::Create();
    if (!window) {
        state.SkipWithError("no downloads window");
        return;
    }
    for (auto _ : state) {
        window->Initialize();
    }
}
BENCHMARK(BM_DownloadsWindowInitialize)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
