// The question window and the challenge announcement over the built sample content, headless at
// 2340x1080 (software renderer): building the multiple-choice window with four choices from its
// template, and one frame (update and draw) of the announcement while its confetti bursts.
#include "accounts/AccountsRegistrar.h"
#include "core/GameManager.h"
#include "core/GlobalAssets.h"
#include "core/GlobalCoroutine.h"
#include "core/LocalizationManager.h"
#include "core/assets/AssetDecoding.h"
#include "core/assets/AssetManager.h"
#include "core/config/PlatformManager.h"
#include "core/effects/ConfettiController.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/UiSystem.h"
#include "map/MapLinks.h"
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"
#include "map/progression/MetaProgression.h"
#include "story/StoryLinks.h"
#include "story/questions/QuestionWindow.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace marivel;

namespace {

const std::filesystem::path kContent = MARIVEL_BENCH_CONTENT_DIR;

// The engine with the built sample catalogs and the "GlobalAssets" object (its template registry,
// sound table and fonts), once for the program.
engine::platform::HeadlessRunner* Boot() {
    // Kept for the whole program and never destroyed: the engine's statics go first at exit.
    static engine::platform::HeadlessRunner* runner = nullptr;
    if (runner) {
        return runner;
    }
    const auto data =
        std::filesystem::temp_directory_path() / ("marivel-bench-questions-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::DataFolder::SetCurrent(data);
    engine::platform::FrontEndOptions options;
    options.width = 2340;
    options.height = 1080;
    auto* made = new engine::platform::HeadlessRunner(options);
    if (!made->Open()) {
        delete made;
        return nullptr;
    }
    runner = made;
    engine::AudioSystem::Init(engine::AudioMode::Silent);
    engine::TweenDriver::Install();
    engine::UiSystem::Install();
    engine::StaticRegistrar::RunAll();
    engine::ContentCatalogSettings settings;
    settings.installedCatalog = kContent / "builtin" / "catalog.json";
    settings.cacheFolder = data / "cache";
    auto& catalog = engine::ContentCatalog::Instance();
    catalog.Configure(settings);
    RegisterAssetDecoders(catalog);
    catalog.Initialize();
    engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                 [] { engine::ContentCatalog::Instance().Update(); });
    catalog.LoadCatalog((kContent / "remote" / "catalog.json").string())->WaitForCompletion(10.0);
    InstallAccountsLinks();
    InstallMapLinks();
    InstallStoryLinks();
    GameManager::startupRan = true;
    engine::SceneManager::Register(GameManager::MenuSceneName, [](engine::Scene&) {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        GlobalAssets::CreateOnce();
    });
    engine::SceneManager::LoadScene(GameManager::MenuSceneName);
    for (int i = 0; i < 30; ++i) {
        runner->Frame();
    }
    return runner;
}

void BM_MultipleChoiceWindowWithFourChoices(benchmark::State& state) {
    engine::platform::HeadlessRunner* runner = Boot();
    if (!runner) {
        state.SkipWithError("no software renderer");
        return;
    }
    GameManager::SetStoryId(1);
    LocalizationManager::CacheStoryJson(1);
    QuestionDesignData question;
    question.id = "story1_q1";
    question.text = "story1_question1";
    question.audio = "sounds/narration_story1_q1.mp3";
    question.type = "multiple_choice";
    question.answer = "2";
    question.options = std::vector<std::string>{"story1_q1_option1", "story1_q1_option2", "story1_q1_option3",
                                                "story1_q1_option1"};
    AssetManager pictures;
    GlobalCoroutine::StartNew(pictures.CacheSprites(*question.options));
    for (int i = 0; i < 300 && !AssetManager::SpritesByName().Exists("story1_q1_option3"); ++i) {
        runner->Frame();
    }
    for (auto _ : state) {
        QuestionWindow* window = QuestionWindow::Create(1, question);
        benchmark::DoNotOptimize(window);
        state.PauseTiming();
        if (window) {
            engine::DestroyImmediate(window->gameObject());
        }
        state.ResumeTiming();
    }
    pictures.Dispose();
}
BENCHMARK(BM_MultipleChoiceWindowWithFourChoices)->Unit(benchmark::kMicrosecond);

void BM_AnnouncementConfettiFrame(benchmark::State& state) {
    engine::platform::HeadlessRunner* runner = Boot();
    if (!runner) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* window = ChallengeCompleteAnnouncementWindow::Create();
    if (!window) {
        state.SkipWithError("no announcement template");
        return;
    }
    // The window's first frames lay out its texts once.
    for (int i = 0; i < 60; ++i) {
        runner->Frame();
    }
    int frames = 0;
    for (auto _ : state) {
        // A new burst every two seconds keeps the confetti at its busiest part.
        if (frames++ % 120 == 0) {
            state.PauseTiming();
            if (window->confettiController) {
                engine::DestroyImmediate(window->confettiController->gameObject());
            }
            window->confettiController =
                engine::Ref<ConfettiController>(PrefabCacher::CreateInstance<ConfettiController>(
                    ChallengeCompleteAnnouncementWindow::ConfettiTemplateName));
            if (window->confettiController) {
                window->confettiController->Play();
            }
            state.ResumeTiming();
        }
        runner->Frame();
    }
}
BENCHMARK(BM_AnnouncementConfettiFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
