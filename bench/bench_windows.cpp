// A notice built from its template and opened (its open sequence started), a line added to a
// developer log that already holds 10,000 lines, with the frame that draws it, and the kid
// chooser's grid built for 30 kids (rows, blocks and their pictures; goal: at most 2 ms).
#include "accounts/UserDataManager.h"
#include "accounts/windows/ChooseProfileWindow.h"
#include "core/WindowManager.h"
#include "core/console/DeveloperLog.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/NoticeWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/storage/DataFolder.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

namespace {

// The template registry of the built-in "GlobalAssets" template, alone.
void RegisterWindowTemplates() {
    auto document = ResourceStore::Shared().LoadDocument("GlobalAssets");
    json::Json components = json::Json::array();
    // Copies only the PrefabCacher components of the root. Its other components and its children
    // are left out, so they are neither built nor part of the benchmark's scene.
    for (const auto& component : (*document)["root"]["components"]) {
        if (component["type"] == "PrefabCacher") {
            components.push_back(component);
        }
    }
    // The copied components go on a single new root object, wrapped in the same form as a template
    // document so that the normal template path can build it.
    json::Json tmpl = {{"root", {{"name", "Templates"}, {"components", components}}}};
    Template::FromJson(tmpl).value()->Instantiate();
}

} // namespace

static void BM_NoticeBuiltAndOpened(benchmark::State& state) {
    // The component types must be registered before any template that names them is built. The
    // engine is reset before the tween driver is installed and the prefab registry is built, so
    // that both belong to the fresh engine.
    StaticRegistrar::RunAll();
    Engine::Reset();
    TweenDriver::Install();
    marivel::PrefabCacher::ResetForTests();
    RegisterWindowTemplates();
    for (auto _ : state) {
        marivel::NoticeWindow* notice = marivel::WindowManager::CreateErrorWindow("NA_11116");
        benchmark::DoNotOptimize(notice);
        // With the timer paused, the notice's destruction is not counted; the measure is its
        // creation and opening alone.
        state.PauseTiming();
        DestroyImmediate(notice->gameObject());
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(BM_NoticeBuiltAndOpened)->Unit(benchmark::kMicrosecond);

static void BM_ChooserBuildDisplay30Kids(benchmark::State& state) {
    StaticRegistrar::RunAll();
    Engine::Reset();
    TweenDriver::Install();
    marivel::PrefabCacher::ResetForTests();
    RegisterWindowTemplates();
    auto folder = std::filesystem::temp_directory_path() / "marivel-bench-chooser";
    std::filesystem::create_directories(folder);
    // The folder is made current before ExecuteInit, so it is already in place when the user data
    // starts up.
    DataFolder::SetCurrent(folder);
    marivel::UserDataManager::ResetForTests();
    marivel::UserDataManager::Instance().ExecuteInit(nullptr);
    // Fills eight pictures of each sort. The kids below take their ids modulo 8, so the two
    // numbers must change together.
    for (int i = 0; i < 8; ++i) {
        marivel::UserDataManager::AvatarForegrounds().push_back(
            {Sprite::FromPicture(Picture(128, 128, Rgba8{200, 120, 60, 255}), "badge" + std::to_string(i)),
             true});
        marivel::UserDataManager::AvatarBackgrounds().push_back(
            {Sprite::FromPicture(Picture(128, 128, Rgba8{90, 160, 220, 255}), "colour" + std::to_string(i)),
             true});
    }
    auto& kids = *marivel::UserDataManager::Data()->kids;
    // Works on the live list through a reference; clearing it first makes the count exactly 30,
    // whatever the start-up put there.
    kids.clear();
    for (int i = 0; i < 30; ++i) {
        auto kid = std::make_shared<marivel::Kid>();
        kid->id = 100 + i;
        kid->name = "Kid " + std::to_string(i);
        kid->avatar_id = i % 8;
        // Multiplying by 3 gives a kid a colour number that mostly differs from the avatar number:
        // kid 5 has avatar 5 and colour 7. Both repeat every eight kids, so only eight pairs
        // occur.
        kid->color_id = (i * 3) % 8;
        kid->serverState = marivel::ServerState::Received;
        kids.push_back(kid);
    }
    marivel::ChooseProfileWindow* chooser = marivel::ChooseProfileWindow::Create();
    if (!chooser) {
        state.SkipWithError("no chooser template");
        return;
    }
    for (auto _ : state) {
        // The same chooser is rebuilt each pass, so every build after the first starts from the
        // display the previous one left.
        chooser->BuildDisplay();
        benchmark::DoNotOptimize(chooser->profileBlocks.data());
    }
    state.counters["blocks"] = static_cast<double>(chooser->profileBlocks.size());
    marivel::UserDataManager::ResetForTests();
    Engine::Reset();
    // Removed last, once the user data and the engine have been reset.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChooserBuildDisplay30Kids)->Unit(benchmark::kMillisecond);

// A console whose text area mirrors the developer log, already holding 10,000 lines and drawn
// once; false (the benchmark skipped) without a software renderer.
static bool OpenLogOf10000Lines(benchmark::State& state, platform::HeadlessRunner& runner) {
    // The caller owns the runner, because its own timed frames need it after this function
    // returns.
    if (!runner.Open()) {
        state.SkipWithError("no software renderer");
        return false;
    }
    auto* canvasObject = GameObject::Create("Console");
    canvasObject->AddComponent<Canvas>();
    auto* area = GameObject::Create("Text", canvasObject);
    RectOf(area)->Stretch();
    auto* text = area->AddComponent<Text>();
    text->fontSize = 14;
    text->alignment = TextAnchor::LowerLeft;
    auto* holder = GameObject::Create("Log");
    // The object stays inactive while the component is added and given its text area, so the log
    // does not wake before that field is set.
    holder->SetActive(false);
    auto* log = holder->AddComponent<marivel::DeveloperLog>();
    log->_textArea = text;
    // Activated before the lines are written, so that the log is running when they arrive.
    holder->SetActive(true);
    for (int i = 0; i < 10000; ++i) {
        Log::Info("Loaded the asset number " + std::to_string(i) + " of the story catalog");
    }
    // Draws the 10,000 lines here, outside the timing, so the timed part starts from a screen
    // already drawn.
    runner.Frame();
    return true;
}

// Half of 2340 x 1080 in each direction, so a quarter of the pixels.
static platform::FrontEndOptions ConsoleScreen() {
    platform::FrontEndOptions options;
    options.width = 1170;
    options.height = 540;
    return options;
}

// Times only the logging call. No frame runs in the loop, so drawing is left to the next
// benchmark.
static void BM_DeveloperLogLineAfter10000(benchmark::State& state) {
    StaticRegistrar::RunAll();
    Engine::Reset();
    platform::HeadlessRunner runner(ConsoleScreen());
    // The helper has already reported the skip, so returning is enough.
    if (!OpenLogOf10000Lines(state, runner)) {
        return;
    }
    int line = 0;
    for (auto _ : state) {
        Log::Info("Another line of the log " + std::to_string(line++));
    }
    Engine::Reset();
}
BENCHMARK(BM_DeveloperLogLineAfter10000)->Unit(benchmark::kMicrosecond);

static void BM_DeveloperLogFrameAfterALine(benchmark::State& state) {
    StaticRegistrar::RunAll();
    Engine::Reset();
    platform::HeadlessRunner runner(ConsoleScreen());
    if (!OpenLogOf10000Lines(state, runner)) {
        return;
    }
    int line = 0;
    for (auto _ : state) {
        // The rising number makes each line different, so the text has changed in each frame that
        // is timed.
        Log::Info("Another line of the log " + std::to_string(line++));
        runner.Frame();
    }
    Engine::Reset();
}
BENCHMARK(BM_DeveloperLogFrameAfterALine)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
