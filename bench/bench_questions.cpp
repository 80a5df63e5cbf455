// The question window and the challenge announcement over the built sample content, headless at
// 2340x1080 (software renderer): building the multiple-choice window with four choices from its
// template, and the update and draw of the confetti bursting over the announcement, per frame.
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
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/UiSystem.h"
#include "map/MapLinks.h"
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"
#include "map/progression/MetaProgression.h"
#include "story/StoryLinks.h"
#include "story/questions/QuestionWindow.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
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

// The confetti's own share of a frame over the open announcement: each iteration times one
// frame with the burst and one with its systems and their canvas graphic switched off, and
// counts the difference (manual time); "frame_ms" is the whole frame with the burst, the
// window's pictures and dimming layer included.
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
    // Past the window's 3 s wait and its pop-in, so it is fully drawn, with its texts laid out.
    for (int i = 0; i < 240; ++i) {
        runner->Frame();
    }
    auto seconds = [](auto from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    auto burstOn = [&window](bool on) {
        if (!window->confettiController) {
            return;
        }
        engine::GameObject* confetti = window->confettiController->gameObject();
        for (auto* system : confetti->GetComponentsInChildren<engine::ParticleSystem>()) {
            system->setEnabled(on);
        }
        for (auto* graphic : confetti->GetComponentsInChildren<engine::ParticleGraphic>()) {
            graphic->setEnabled(on);
        }
    };
    int frames = 0;
    double whole = 0;
    for (auto _ : state) {
        // A new burst every two seconds keeps the confetti at its busiest part.
        if (frames++ % 120 == 0) {
            if (window->confettiController) {
                engine::DestroyImmediate(window->confettiController->gameObject());
            }
            window->confettiController =
                engine::Ref<ConfettiController>(PrefabCacher::CreateInstance<ConfettiController>(
                    ChallengeCompleteAnnouncementWindow::ConfettiTemplateName));
            if (window->confettiController) {
                window->confettiController->Play();
            }
        }
        auto start = std::chrono::steady_clock::now();
        runner->Frame();
        const double with = seconds(start);
        burstOn(false);
        start = std::chrono::steady_clock::now();
        runner->Frame();
        const double without = seconds(start);
        burstOn(true);
        whole += with;
        state.SetIterationTime(std::max(0.0, with - without));
    }
    state.counters["frame_ms"] = benchmark::Counter(whole * 1000 / std::max(1, frames));
}
BENCHMARK(BM_AnnouncementConfettiFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
