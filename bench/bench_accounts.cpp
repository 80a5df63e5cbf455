// The server-write queue: the cost of one enqueue into a long queue. The call only appends and
// marks the queue; the file is written once at the end of the frame. Goal: 1 ms at most with
// 10,000 messages queued.
#include "accounts/ServerMessageQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_EnqueueIntoALongQueue(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("marivel-bench-queue-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetCurrent(folder);
    marivel::ServerMessageQueue::ResetForTests();
    marivel::ServerMessageQueue::InstallFrameHook();
    marivel::ServerMessageQueue::Instance().ExecuteInit(nullptr);
    // The long queue is built within one frame, so it is written once.
    const int fill = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, [&] {
        for (int i = 0; i < state.range(0); ++i) {
            marivel::ServerMessageQueue::UpdateStory(5, "story" + std::to_string(i % 41));
        }
    });
    engine::Engine::Frame(1.0 / 60);
    engine::Engine::RemovePhaseHook(fill);
    double seconds = 0;
    const int hook = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, [&] {
        const auto start = std::chrono::steady_clock::now();
        marivel::ServerMessageQueue::UpdateStory(5, "story1");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    for (auto _ : state) {
        engine::Engine::Frame(1.0 / 60); // the enqueue, then the frame's one write
        state.SetIterationTime(seconds);
    }
    engine::Engine::RemovePhaseHook(hook);
    marivel::ServerMessageQueue::ResetForTests();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EnqueueIntoALongQueue)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
