// The activities on the app's sample content, headless at 2340x1080 on the virtual clock:
//  - BM_StartActivityToStartWindow: the work of one launch from the map to the open start window
//    (scene load, design, photos, sounds, pieces, window). The fades and waits of the flow pass on
//    the virtual clock and their frames are not drawn, so the wall time measured is the launch's
//    own work.
//  - BM_MixupFrameTenPhotosOneDragged: the update phases of one frame (no drawing) of story 13's
//    mix-up (10 photos, the big drawer) while a finger drags a photo over the table.
//  - BM_MemoryMatchDealLevel3: story 2's third level dealt afresh (the old deal's cards go, 20
//    cards and 20 drawer slots are built from their templates).
//  - BM_MemoryMatchFrameDuringFlight: the update phases of one frame while a matched pair flies
//    into the drawer (a new pair is matched, untimed, whenever a flight lands).
//  - BM_MemoryMatchBuildEnding: building the ending of story 2's 20 cards (rows, groups, cards and
//    the confetti) from their templates.
//  - BM_StickerExportMainThread: the main thread's share of story 4's export, from the tap to the
//    flash, without the frames' drawing (Time: wall; main_thread_cpu_ms: its CPU time).
//  - BM_StickerExportWhole: the whole export, to both files written by the worker.
//  - BM_StickerFrameSixtyStickersOnePinched: the update phases of a frame with 60 stickers placed
//    and one pinched by two fingers.
//  - BM_StickerSaveHundredStickers: writing the save of 100 stickers.
#include "activities/ActivitiesRegistrar.h"
#include "activities/ActivityManager.h"
#include "activities/ActivityWindow.h"
#include "activities/ScreenshotHelper.h"
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/CardToDrawerSlotAnimated.h"
#include "activities/memorymatch/StoryMemoryMatchController.h"
#include "activities/memorymatch/ending/EndingSequenceController.h"
#include "activities/mixup/Card.h"
#include "activities/mixup/StoryMixupController.h"
#include "activities/stickers/StickerGraphic.h"
#include "activities/stickers/StickerGraphicManager.h"
#include "activities/stickers/StickerSaveFile.h"
#include "activities/stickers/StickerStoryTimeController.h"
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/assets/AssetDecoding.h"
#include "core/services/IActivityService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/FolderPhotoGallery.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

using namespace marivel;

namespace {

// The app's services as far as the activities need them, once per program.
struct App {
    std::unique_ptr<engine::platform::HeadlessRunner> runner;
    bool ok = false;

    App() {
        engine::StaticRegistrar::RunAll();
        engine::platform::FrontEndOptions options;
        options.width = 2340;
        options.height = 1080;
        runner = std::make_unique<engine::platform::HeadlessRunner>(options);
        if (!runner->Open()) {
            return;
        }
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        auto content = std::filesystem::path(MARIVEL_BENCH_CONTENT_DIR);
        auto tmp = std::filesystem::temp_directory_path() / "marivel-bench-activities";
        engine::ContentCatalogSettings settings;
        settings.installedCatalog = content / "builtin" / "catalog.json";
        settings.cacheFolder = tmp / "cache";
        auto& catalog = engine::ContentCatalog::Instance();
        catalog.Configure(settings);
        RegisterAssetDecoders(catalog);
        catalog.Initialize();
        engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                     [] { engine::ContentCatalog::Instance().Update(); });
        auto load = catalog.LoadCatalog((content / "remote" / "catalog.json").string());
        load->WaitForCompletion(10.0);
        InstallActivityLinks();
        GameManager::startupRan = true;
        engine::SceneManager::Register(GameManager::MenuSceneName, [](engine::Scene&) {
            if (!GameManager::Instance()) {
                engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            }
            GlobalAssets::CreateOnce();
        });
        engine::SceneManager::Register("StoryMixup", [](engine::Scene&) {
            if (auto scene = engine::ResourceStore::Shared().LoadTemplate("mixup/StoryMixup")) {
                scene->Instantiate();
            }
        });
        engine::SceneManager::Register("StickerStoryTime", [](engine::Scene&) {
            if (auto scene = engine::ResourceStore::Shared().LoadTemplate("stickers/StickerStoryTime")) {
                scene->Instantiate();
            }
        });
        // Each run starts on a fresh data folder and gallery: a save left by the last run would
        // open the sticker scene on its continue prompt.
        std::filesystem::remove_all(tmp / "data");
        std::filesystem::remove_all(tmp / "Gallery");
        std::filesystem::create_directories(tmp / "data");
        engine::DataFolder::SetCurrent(tmp / "data");
        engine::platform::PhotoGallery::Use(
            std::make_shared<engine::platform::FolderPhotoGallery>(tmp / "Gallery"));
        engine::SceneManager::Register("StoryMemoryMatch", [](engine::Scene&) {
            if (auto scene = engine::ResourceStore::Shared().LoadTemplate("memorymatch/StoryMemoryMatch")) {
                scene->Instantiate();
            }
        });
        engine::SceneManager::LoadScene(GameManager::MenuSceneName);
        runner->RunFrames(2);
        Link<IActivityService>::Get().RegisterActivityLoaders();
        ok = load->Succeeded() && GameManager::Instance();
    }

    static ActivityWindow* Window() { return engine::GameObject::FindObjectOfType<ActivityWindow>(); }

    // Launches a story's activity and runs frames until its start window is open.
    bool LaunchToStartWindow(int storyId) {
        GameManager::Instance()->StartActivity(storyId);
        for (int i = 0; i < 600 && !Window(); ++i) {
            runner->RunFrames(1);
        }
        return Window() != nullptr;
    }
    void BackToTheMap() {
        if (auto* window = Window()) {
            window->_goHomeButton->Press();
        }
        runner->RunFrames(90);
    }
};

App& TheApp() {
    static App app;
    return app;
}

void BM_StartActivityToStartWindow(benchmark::State& state) {
    App& app = TheApp();
    if (!app.ok) {
        state.SkipWithError("the sample content or the renderer is missing");
        return;
    }
    // The frames of the fades and waits are not drawn, so what is left is the launch's own work.
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::Renderer::SetCurrent(nullptr);
    for (auto _ : state) {
        if (!app.LaunchToStartWindow(1)) {
            state.SkipWithError("no start window");
            break;
        }
        state.PauseTiming();
        app.BackToTheMap();
        state.ResumeTiming();
    }
    engine::Renderer::SetCurrent(renderer);
}
BENCHMARK(BM_StartActivityToStartWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MixupFrameTenPhotosOneDragged(benchmark::State& state) {
    App& app = TheApp();
    if (!app.ok || !app.LaunchToStartWindow(13)) {
        state.SkipWithError("no start window");
        return;
    }
    App::Window()->_playButton->Press();
    app.runner->RunFrames(420); // the tutorial
    auto* controller = engine::GameObject::FindObjectOfType<mixup::StoryMixupController>();
    engine::Canvas::ForceUpdateCanvases();
    engine::Vec2 at =
        controller->cards().at(4)->gameObject()->GetComponent<engine::RectTransform>()->ScreenCenter();
    engine::PointerInput::PushDown(0, at);
    app.runner->RunFrames(2);
    if (!controller->currentCard()) {
        state.SkipWithError("the photo was not picked up");
        return;
    }
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::Renderer::SetCurrent(nullptr); // the update phases only
    float dx = 1;
    for (auto _ : state) {
        at.x += dx;
        dx = at.x > 1800 || at.x < 400 ? -dx : dx;
        engine::PointerInput::PushMove(0, at);
        engine::Engine::Frame(1.0 / 60);
    }
    engine::Renderer::SetCurrent(renderer);
    engine::PointerInput::PushUp(0, at);
    app.runner->RunFrames(2);
    app.BackToTheMap();
}
BENCHMARK(BM_MixupFrameTenPhotosOneDragged)->Unit(benchmark::kMicrosecond);

// Story 4's sticker scene in play, past its tutorial; null when it cannot be opened.
stickers::StickerStoryTimeController* StickerSceneInPlay(App& app) {
    if (!app.ok || !app.LaunchToStartWindow(4)) {
        return nullptr;
    }
    App::Window()->_playButton->Press();
    app.runner->RunFrames(480); // the tutorial
    auto* controller = engine::GameObject::FindObjectOfType<stickers::StickerStoryTimeController>();
    return controller && controller->isPlaying() ? controller : nullptr;
}

void LeaveStickerScene(App& app) {
    if (auto* controller = engine::GameObject::FindObjectOfType<stickers::StickerStoryTimeController>()) {
        controller->OnExitBeforeStart();
    }
    app.runner->RunFrames(90);
}

// The main thread's share of exports by the scene's ScreenshotHelper, from the tap to the flash:
// the call that hides the controls, and the end of each frame the export spans (after the frame has
// been drawn: the capture, handing it to the worker, showing the controls, the flash). Drawing the
// frames is not counted: they are drawn with or without an export.
struct MainThreadClock {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    bool timing = false;
    std::chrono::steady_clock::time_point wallStart;
    double cpuStart = 0;

    static double ThreadCpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    void Start() {
        wallStart = std::chrono::steady_clock::now();
        cpuStart = ThreadCpuSeconds();
        timing = true;
    }
    void Stop() {
        if (!timing) {
            return;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        timing = false;
    }
};

ScreenshotHelper* SceneExport() {
    return engine::GameObject::FindObjectOfType<ScreenshotHelper>();
}

// Runs the frames of an export that has been started until its flash shows.
bool RunExportFrames(App& app, ScreenshotHelper* helper) {
    for (int i = 0; i < 10 && helper->isCapturing(); ++i) {
        app.runner->RunFrames(1);
    }
    return !helper->isCapturing();
}

void BM_StickerExportMainThread(benchmark::State& state) {
    App& app = TheApp();
    ScreenshotHelper* helper = StickerSceneInPlay(app) ? SceneExport() : nullptr;
    if (!helper) {
        state.SkipWithError("no sticker scene");
        return;
    }
    app.runner->RunFrames(1);
    MainThreadClock clock;
    bool inExport = false;
    // Phase hooks added now run after the drawing ones; the end of the frame lies between them.
    int drawn = engine::Engine::AddPhaseHook(engine::Engine::Phase::Render, [&] {
        if (inExport) {
            clock.Start();
        }
    });
    int ended = engine::Engine::AddPhaseHook(engine::Engine::Phase::FrameEnd, [&] { clock.Stop(); });
    double cpuSeconds = 0;
    for (auto _ : state) {
        clock = {};
        clock.Start();
        helper->TakeScreenshot();
        clock.Stop();
        inExport = true;
        bool finished = RunExportFrames(app, helper);
        inExport = false;
        if (!finished) {
            state.SkipWithError("the export did not finish");
            break;
        }
        state.SetIterationTime(clock.wallSeconds);
        cpuSeconds += clock.cpuSeconds;
        engine::platform::BackgroundJobs::WaitUntilIdle();
    }
    engine::Engine::RemovePhaseHook(drawn);
    engine::Engine::RemovePhaseHook(ended);
    state.counters["main_thread_cpu_ms"] = benchmark::Counter(
        cpuSeconds * 1e3 / static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
    app.runner->RunFrames(200); // the flashes fade out
    LeaveStickerScene(app);
}
BENCHMARK(BM_StickerExportMainThread)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The whole export: its frames, the PNG encoding and both files written.
void BM_StickerExportWhole(benchmark::State& state) {
    App& app = TheApp();
    ScreenshotHelper* helper = StickerSceneInPlay(app) ? SceneExport() : nullptr;
    if (!helper) {
        state.SkipWithError("no sticker scene");
        return;
    }
    app.runner->RunFrames(1);
    for (auto _ : state) {
        helper->TakeScreenshot();
        if (!RunExportFrames(app, helper)) {
            state.SkipWithError("the export did not finish");
            break;
        }
        engine::platform::BackgroundJobs::WaitUntilIdle();
    }
    app.runner->RunFrames(200);
    LeaveStickerScene(app);
}
BENCHMARK(BM_StickerExportWhole)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame's update phases with 60 placed stickers, one of them pinched by two fingers.
void BM_StickerFrameSixtyStickersOnePinched(benchmark::State& state) {
    App& app = TheApp();
    auto* controller = StickerSceneInPlay(app);
    if (!controller) {
        state.SkipWithError("no sticker scene");
        return;
    }
    auto* model = controller->dataManager();
    auto designs = model->GetStickerDesignDataset();
    for (int i = 0; i < 60; ++i) {
        auto sticker =
            model->CreateStickerData(designs[static_cast<std::size_t>(1 + i % (designs.size() - 1))]);
        sticker->SetPosition(
            {static_cast<float>(-900 + (i % 10) * 200), static_cast<float>(-300 + (i / 10) * 110), 0});
    }
    app.runner->RunFrames(1);
    auto* pinched = controller->graphicManager()->graphics().back().Get();
    engine::Canvas::ForceUpdateCanvases();
    engine::Vec2 at = pinched->GetComponent<engine::RectTransform>()->ScreenCenter();
    engine::PointerInput::PushDown(1, at - engine::Vec2{4, 0});
    engine::PointerInput::PushDown(2, at + engine::Vec2{4, 0});
    app.runner->RunFrames(2);
    if (!pinched->isTouched()) {
        state.SkipWithError("the sticker was not touched");
        return;
    }
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::Renderer::SetCurrent(nullptr); // the update phases only
    float d = 8, step = 0.5f;
    for (auto _ : state) {
        d += step;
        step = d > 40 || d < 8 ? -step : step;
        engine::PointerInput::PushMove(1, at - engine::Vec2{d / 2, 0});
        engine::PointerInput::PushMove(2, at + engine::Vec2{d / 2, 0});
        engine::Engine::Frame(1.0 / 60);
    }
    engine::Renderer::SetCurrent(renderer);
    engine::PointerInput::PushUp(1, at);
    engine::PointerInput::PushUp(2, at);
    app.runner->RunFrames(2);
    LeaveStickerScene(app);
}
BENCHMARK(BM_StickerFrameSixtyStickersOnePinched)->Unit(benchmark::kMicrosecond);

// Writing the save of a scene of 100 stickers.
void BM_StickerSaveHundredStickers(benchmark::State& state) {
    App& app = TheApp();
    if (!app.ok) {
        state.SkipWithError("the sample content is missing");
        return;
    }
    stickers::StickerDesignData design;
    design.image = "bench";
    design.max_available = 100;
    stickers::StickerDataManager model({design});
    auto designs = model.GetStickerDesignDataset();
    for (int i = 0; i < 100; ++i) {
        auto sticker = model.CreateStickerData(designs[0]);
        sticker->SetPosition({i * 10.5f, i * -3.25f, 0});
        sticker->SetScale(1.0f + i * 0.01f);
    }
    stickers::StickerSaveFile file(4);
    for (auto _ : state) {
        if (!file.Save(model)) {
            state.SkipWithError("the save could not be written");
            break;
        }
    }
}
BENCHMARK(BM_StickerSaveHundredStickers)->Unit(benchmark::kMillisecond);
// Story 2's memory match past its start window, with level 1 dealt.
memorymatch::StoryMemoryMatchController* StartMemoryMatch(App& app) {
    if (!app.ok || !app.LaunchToStartWindow(2)) {
        engine::Log::Error("bench: no start window for story 2");
        return nullptr;
    }
    App::Window()->_playButton->Press();
    app.runner->RunFrames(120);
    auto* controller = engine::GameObject::FindObjectOfType<memorymatch::StoryMemoryMatchController>();
    return controller && !controller->cards().empty() ? controller : nullptr;
}

// Back to the map through the game's own exit (its top menu's home button).
void LeaveMemoryMatch(App& app, memorymatch::StoryMemoryMatchController& controller) {
    controller.OnExitButtonClicked();
    app.runner->RunFrames(90);
}

void BM_MemoryMatchDealLevel3(benchmark::State& state) {
    App& app = TheApp();
    auto* controller = StartMemoryMatch(app);
    if (!controller) {
        state.SkipWithError("the memory match did not start");
        return;
    }
    for (auto _ : state) {
        controller->StartLevel(2);
        benchmark::DoNotOptimize(controller->cards().size());
    }
    state.counters["cards"] = static_cast<double>(controller->cards().size());
    LeaveMemoryMatch(app, *controller);
}
BENCHMARK(BM_MemoryMatchDealLevel3)->Unit(benchmark::kMillisecond);

// Runs frames until the board takes taps again; false after two seconds.
bool WaitForInput(App& app, const memorymatch::StoryMemoryMatchController& controller) {
    for (int i = 0; i < 120 && !controller.isGameInputEnabled(); ++i) {
        app.runner->RunFrames(1);
    }
    return controller.isGameInputEnabled();
}

// Turns the two cards of one pair still on the board, one after the other as a child would;
// false when none is left.
bool MatchAPair(App& app, memorymatch::StoryMemoryMatchController& controller) {
    for (std::size_t i = 0; i < controller.cards().size(); ++i) {
        memorymatch::Card* a = controller.cards()[i].Get();
        if (!a || a->isFlipped || a->isBeingRemovedFromPlay) {
            continue;
        }
        for (std::size_t j = i + 1; j < controller.cards().size(); ++j) {
            engine::Ref<memorymatch::Card> b = controller.cards()[j];
            if (b && !b->isFlipped && !b->isBeingRemovedFromPlay && b->pairId == a->pairId) {
                a->OnClickedTile();
                if (!WaitForInput(app, controller) || !b) {
                    return false;
                }
                b->OnClickedTile();
                return true;
            }
        }
    }
    return false;
}

bool InFlight() {
    return engine::GameObject::FindObjectOfType<memorymatch::CardToDrawerSlotAnimated>() != nullptr;
}

// Matches pairs until a flight is under way, dealing level 3 afresh when the board runs out.
bool StartAFlight(App& app, memorymatch::StoryMemoryMatchController& controller) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!WaitForInput(app, controller) || !MatchAPair(app, controller)) {
            controller.StartLevel(2);
            app.runner->RunFrames(30);
            continue;
        }
        for (int i = 0; i < 120 && !InFlight(); ++i) {
            app.runner->RunFrames(1);
        }
        if (InFlight()) {
            return true;
        }
    }
    return false;
}

void BM_MemoryMatchFrameDuringFlight(benchmark::State& state) {
    App& app = TheApp();
    auto* controller = StartMemoryMatch(app);
    if (!controller) {
        state.SkipWithError("the memory match did not start");
        return;
    }
    controller->StartLevel(2);
    app.runner->RunFrames(30);
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::Renderer::SetCurrent(nullptr); // the update phases only
    for (auto _ : state) {
        if (!InFlight()) {
            state.PauseTiming();
            const bool started = StartAFlight(app, *controller);
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError("no pair took off");
                break;
            }
        }
        engine::Engine::Frame(1.0 / 60);
    }
    engine::Renderer::SetCurrent(renderer);
    LeaveMemoryMatch(app, *controller);
}
BENCHMARK(BM_MemoryMatchFrameDuringFlight)->Unit(benchmark::kMicrosecond);

void BM_MemoryMatchBuildEnding(benchmark::State& state) {
    App& app = TheApp();
    auto* controller = StartMemoryMatch(app);
    if (!controller || !controller->designData()) {
        state.SkipWithError("the memory match did not start");
        return;
    }
    for (auto _ : state) {
        memorymatch::EndingSequenceController* ending = controller->CreateEndingSequenceController();
        benchmark::DoNotOptimize(ending);
        state.PauseTiming();
        if (ending) {
            engine::DestroyImmediate(ending->gameObject());
        }
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(controller->designData()->cards.size());
    LeaveMemoryMatch(app, *controller);
}
BENCHMARK(BM_MemoryMatchBuildEnding)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
