// The server-write queue: the cost of one enqueue into a long queue (the call only appends and
// marks the queue; the file is written once at the end of the frame; goal: 1 ms at most with
// 10,000 messages queued), of a send check over 5,000 messages of other accounts, none of which
// may go (goal: 1 ms at most), and of the next device kid id over 5,000 queued messages (goal:
// 0.2 ms at most).
#include "accounts/ServerMessageQueue.h"
#include "accounts/UserDataManager.h"
#include "accounts/api/APIRequest.h"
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

// A data folder of its own, a started user data signed in as "me", and `count` story writes
// queued under the account "other".
struct SignedInWithOthersWrites {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("marivel-bench-accounts-" + std::to_string(::getpid()));

    explicit SignedInWithOthersWrites(int count) {
        engine::Log::SetEchoToStderr(false);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetCurrent(folder);
        marivel::ServerMessageQueue::ResetForTests();
        marivel::UserDataManager::ResetForTests();
        marivel::UserDataManager::Instance().ExecuteInit(nullptr);
        marivel::UserData& data = *marivel::UserDataManager::Data();
        data.account = marivel::Account{};
        data.account->userId = "other";
        // Queued within one frame, so the file is written once.
        marivel::ServerMessageQueue::InstallFrameHook();
        const int fill = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, [count] {
            for (int i = 0; i < count; ++i) {
                marivel::ServerMessageQueue::UpdateStory(-1 - i % 50, "story" + std::to_string(i % 41));
            }
        });
        engine::Engine::Frame(1.0 / 60);
        engine::Engine::RemovePhaseHook(fill);
        data.account->userId = "me";
        marivel::APIRequest::tokenResponse = marivel::HalvernTokenResponse{};
        marivel::APIRequest::tokenResponse->access_token = "held";
        marivel::ServerMessageQueue::networkReachable = [] { return true; };
    }
    ~SignedInWithOthersWrites() {
        marivel::ServerMessageQueue::networkReachable = nullptr;
        marivel::APIRequest::tokenResponse.reset();
        marivel::ServerMessageQueue::ResetForTests();
        marivel::UserDataManager::ResetForTests();
        std::filesystem::remove_all(folder);
    }
};

void BM_SendCheckOverOtherAccountsWrites(benchmark::State& state) {
    SignedInWithOthersWrites setup(static_cast<int>(state.range(0)));
    auto& queue = marivel::ServerMessageQueue::Instance();
    for (auto _ : state) {
        queue.Update(marivel::ServerMessageQueue::sendPostDelay); // one whole check
        if (queue.IsSendingMessages()) {
            state.SkipWithError("a pass started over messages of another account");
            break;
        }
    }
}
BENCHMARK(BM_SendCheckOverOtherAccountsWrites)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_NextKidIdOverQueuedWrites(benchmark::State& state) {
    SignedInWithOthersWrites setup(static_cast<int>(state.range(0)));
    const marivel::UserData& data = *marivel::UserDataManager::Data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.GetNextKidId());
    }
}
BENCHMARK(BM_NextKidIdOverQueuedWrites)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
