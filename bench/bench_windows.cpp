// A notice built from its template and opened (its open sequence started), and a line added
// to a developer log that already holds 10,000 lines, with the frame that draws it.
#include "core/WindowManager.h"
#include "core/console/DeveloperLog.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/NoticeWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/platform/HeadlessRunner.h"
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
    for (const auto& component : (*document)["root"]["components"]) {
        if (component["type"] == "PrefabCacher") {
            components.push_back(component);
        }
    }
    json::Json tmpl = {{"root", {{"name", "Templates"}, {"components", components}}}};
    Template::FromJson(tmpl).value()->Instantiate();
}

} // namespace

static void BM_NoticeBuiltAndOpened(benchmark::State& state) {
    StaticRegistrar::RunAll();
    Engine::Reset();
    TweenDriver::Install();
    marivel::PrefabCacher::ResetForTests();
    RegisterWindowTemplates();
    for (auto _ : state) {
        marivel::NoticeWindow* notice = marivel::WindowManager::CreateErrorWindow("NA_11116");
        benchmark::DoNotOptimize(notice);
        state.PauseTiming();
        DestroyImmediate(notice->gameObject());
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(BM_NoticeBuiltAndOpened)->Unit(benchmark::kMicrosecond);

static void BM_DeveloperLogLineAfter10000(benchmark::State& state) {
    StaticRegistrar::RunAll();
    Engine::Reset();
    platform::FrontEndOptions options;
    options.width = 1170;
    options.height = 540;
    platform::HeadlessRunner runner(options);
    if (!runner.Open()) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* canvasObject = GameObject::Create("Console");
    canvasObject->AddComponent<Canvas>();
    auto* area = GameObject::Create("Text", canvasObject);
    RectOf(area)->Stretch();
    auto* text = area->AddComponent<Text>();
    text->fontSize = 14;
    text->alignment = TextAnchor::LowerLeft;
    auto* holder = GameObject::Create("Log");
    holder->SetActive(false);
    auto* log = holder->AddComponent<marivel::DeveloperLog>();
    log->_textArea = text;
    holder->SetActive(true);
    for (int i = 0; i < 10000; ++i) {
        Log::Info("Loaded the asset number " + std::to_string(i) + " of the story catalog");
    }
    runner.Frame();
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
    platform::FrontEndOptions options;
    options.width = 1170;
    options.height = 540;
    platform::HeadlessRunner runner(options);
    if (!runner.Open()) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* canvasObject = GameObject::Create("Console");
    canvasObject->AddComponent<Canvas>();
    auto* area = GameObject::Create("Text", canvasObject);
    RectOf(area)->Stretch();
    auto* text = area->AddComponent<Text>();
    text->fontSize = 14;
    text->alignment = TextAnchor::LowerLeft;
    auto* holder = GameObject::Create("Log");
    holder->SetActive(false);
    auto* log = holder->AddComponent<marivel::DeveloperLog>();
    log->_textArea = text;
    holder->SetActive(true);
    for (int i = 0; i < 10000; ++i) {
        Log::Info("Loaded the asset number " + std::to_string(i) + " of the story catalog");
    }
    runner.Frame();
    int line = 0;
    for (auto _ : state) {
        Log::Info("Another line of the log " + std::to_string(line++));
        runner.Frame();
    }
    Engine::Reset();
}
BENCHMARK(BM_DeveloperLogFrameAfterALine)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
