/*
 * Times one 1/60 s tween update under two loads: independent looping tweens, and the same number
 * grouped in sequences. Both use the one shared TweenManager, so each benchmark calls Init before
 * it creates its tweens and again when it ends. The tweens read and write floats in a local vector
 * through captured pointers, so the vector must not be resized while they run.
 */
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One frame of the tweens phase with `count` float tweens running at once.
void BM_UpdateFloatTweens(benchmark::State& state) {
    auto& manager = engine::TweenManager::Instance();
    manager.Init();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        float* value = &values[i];
        // Endless loops keep the load constant: a single 2 s run would be over after 120 updates
        // of 1/60 s.
        engine::Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 2.0)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(i % 2 == 0 ? engine::Ease::OutQuad : engine::Ease::InOutSine);
    }
    manager.Update(0.0, 0.0); // start them all
    for (auto _ : state) {
        manager.Update(1.0 / 60.0, 1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = count;
    manager.Init();
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(1000)->Unit(benchmark::kMillisecond);

// A frame of 1,000 tweens inside 100 sequences of ten.
void BM_UpdateSequences(benchmark::State& state) {
    auto& manager = engine::TweenManager::Instance();
    manager.Init();
    std::vector<float> values(1000, 0.0f);
    for (int s = 0; s < 100; ++s) {
        auto sequence = engine::Tweens::NewSequence();
        for (int i = 0; i < 10; ++i) {
            // Gives each tween its own float: tween 4 of sequence 3 uses values[34].
            float* value = &values[s * 10 + i];
            sequence->Append(engine::Tweens::To<float>([value] { return *value; },
                                                       [value](float v) { *value = v; }, 1.0f, 0.2));
        }
        sequence->SetLoops(-1);
    }
    // A step of zero length keeps the first update's extra work out of the timing.
    manager.Update(0.0, 0.0);
    for (auto _ : state) {
        manager.Update(1.0 / 60.0, 1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    manager.Init();
}
BENCHMARK(BM_UpdateSequences)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
