// The analytics queue: storing an event the way the app does (context and
// event in "Analytics.db") beside a bare prepared SQLite insert of the same
// row with the same journal mode, one commit each; the upload's batch
// selection at 1k, 10k and 100k queued events; and the two spans of an upload
// pass that hold the lock the main thread's Track needs.
// Targets: Track at least 0.8 x the bare insert's rate; the batch selection at
// 100k events, and each lock span of a pass, at most 1 ms.
#include "analytics/Aggregator.h"
#include "analytics/EventStore.h"
#include "core/PlayerPrefs.h"
#include "engine/storage/DataFolder.h"
#include "v2.ImpressionEvent.pb.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace marivel::analytics;

// A fresh data folder per benchmark, removed afterwards.
class Folder {
public:
    Folder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("marivel-bench-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::DataFolder::SetCurrent(path_);
        marivel::PlayerPrefs::Reset();
    }
    ~Folder() {
        marivel::PlayerPrefs::Reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

AggregatorOptions Options() {
    AggregatorOptions o;
    o.settings.collectionUrl = "http://127.0.0.1:9";
    o.settings.clientId = "0123456789abcdef0123456789abcdef";
    o.settings.androidAppId = "org.example.app";
    o.settings.appVersion = "1.0.0";
    o.sources.languageCode = [] { return std::optional<std::string>("en"); };
    o.sources.timeZone = [] { return std::string("(UTC+00:00)"); };
    o.sources.reachability = [] { return Reachability::ViaLocalAreaNetwork; };
    o.sources.hasAccount = [] { return false; };
    o.sources.accessToken = [] { return std::optional<std::string>(); };
    return o;
}

v2::ImpressionEvent Impression() {
    v2::ImpressionEvent e;
    e.set_event_id("0123456789abcdef0123456789abcdef");
    e.set_screen_id("StoryScene[storyId].Page[pageId]");
    e.set_element_id("StoryScene[storyId].Page[pageId]");
    e.set_primary_content_id("3");
    e.set_created(1700000000);
    e.set_created_micros(123);
    return e;
}

// Aggregator::Track: the live context brought up to date, then one transaction with the
// context (upserted only when it changed) and the event.
void BM_TrackEvent(benchmark::State& state) {
    Folder folder;
    Aggregator aggregator(PersistentDeviceContext(DeviceProperties{"M", "Maker", 33, "13", "Handheld"}),
                          Options());
    const auto event = Impression();
    for (auto _ : state) {
        aggregator.Track(event);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrackEvent)->Unit(benchmark::kMicrosecond);

// Opening the store on a database that does not exist yet, as the first start of the app does:
// the file, the write-ahead log and the schema.
void BM_OpenFreshStore(benchmark::State& state) {
    Folder folder;
    const auto file = folder.path() / "Analytics.db";
    for (auto _ : state) {
        {
            EventStore store("Analytics.db");
            benchmark::DoNotOptimize(&store);
        }
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file.string() + suffix);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFreshStore)->Unit(benchmark::kMicrosecond);

// The peer: the same row into the same table (same indexes), prepared once, one commit per
// insert, in write-ahead-log mode with normal syncing as the store uses.
void BM_BareInsert(benchmark::State& state) {
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "Bare.db").c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE StorageEvent (Id integer PRIMARY KEY AUTOINCREMENT NOT NULL, CreatedDt datetime, "
        "Details blob, Kind integer, ContextId integer);"
        "CREATE INDEX StorageEvent_CreatedDt ON StorageEvent(CreatedDt);"
        "CREATE INDEX StorageEvent_ContextId ON StorageEvent(ContextId, CreatedDt);",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO StorageEvent(CreatedDt, Details, Kind, ContextId) VALUES(?, ?, ?, ?);",
                       -1, &insert, nullptr);
    const std::string details = Impression().SerializeAsString();
    const std::string created = "2023-11-14 22:13:20";
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, created.data(), static_cast<int>(created.size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 2, details.data(), static_cast<int>(details.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, 1180557031);
        sqlite3_bind_int64(insert, 4, 1);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMicrosecond);

// Fills the queue with `count` events: the oldest tenth under context 1, the rest under 2.
void Fill(const std::filesystem::path& folder, int count) {
    { EventStore store; } // the tables and indexes
    sqlite3* db = nullptr;
    sqlite3_open((folder / EventStore::DatabaseName).c_str(), &db);
    sqlite3_exec(
        db, "BEGIN; INSERT INTO StorageContext(Fingerprint, Details) VALUES (1, x'0a0161'), (2, x'0a0162');",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO StorageEvent(CreatedDt, Details, Kind, ContextId) VALUES(?, ?, ?, ?);",
                       -1, &insert, nullptr);
    const std::string details = Impression().SerializeAsString();
    for (int i = 0; i < count; ++i) {
        const std::string created = "2023-11-14 " + std::to_string(10 + i / 3600 % 14) + ":" +
                                    std::to_string(10 + i / 60 % 50) + ":" + std::to_string(10 + i % 50);
        sqlite3_bind_text(insert, 1, created.data(), static_cast<int>(created.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, details.data(), static_cast<int>(details.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, 1180557031);
        sqlite3_bind_int64(insert, 4, i < count / 10 ? 1 : 2);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The batch of an upload pass: the oldest event's context's 250 oldest events.
void BM_SelectBatch(benchmark::State& state) {
    Folder folder;
    Fill(folder.path(), static_cast<int>(state.range(0)));
    EventStore store;
    for (auto _ : state) {
        auto batch = store.SelectBatch(Aggregator::BatchSize);
        benchmark::DoNotOptimize(batch);
    }
    state.SetLabel(std::to_string(state.range(0)) + " events");
}
BENCHMARK(BM_SelectBatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The lock spans of an upload pass, at a queue size. Batch: the batch and its context row.
void BM_PassBatchLockSpan(benchmark::State& state) {
    Folder folder;
    Fill(folder.path(), static_cast<int>(state.range(0)));
    EventStore store;
    for (auto _ : state) {
        auto batch = store.SelectBatch(Aggregator::BatchSize);
        auto context = store.LoadContext(batch.front().ContextId);
        benchmark::DoNotOptimize(context);
    }
    state.SetLabel(std::to_string(state.range(0)) + " events");
}
BENCHMARK(BM_PassBatchLockSpan)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Trim: finding where the trim to the newest 20,000 cuts (it walks past them), then one step
// of the trim (50 rows, the aggregator's step).
void BM_PassTrimPointLockSpan(benchmark::State& state) {
    Folder folder;
    Fill(folder.path(), static_cast<int>(state.range(0)));
    EventStore store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.FindTrimPoint(20000));
    }
    state.SetLabel(std::to_string(state.range(0)) + " events");
}
BENCHMARK(BM_PassTrimPointLockSpan)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PassTrimLockSpan(benchmark::State& state) {
    Folder folder;
    Fill(folder.path(), 20000 + 50);
    EventStore store;
    auto spare = store.SelectBatch(50);
    for (auto _ : state) {
        state.PauseTiming();
        auto cut = store.FindTrimPoint(20000);
        state.ResumeTiming();
        if (!cut || store.TrimOldest(*cut, 50) != 50) {
            state.SkipWithError("the trim deleted too little");
            break;
        }
        state.PauseTiming();
        for (auto& row : spare) { // the queue back to 20,050 for the next round
            store.InsertEvent(row);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PassTrimLockSpan)->Unit(benchmark::kMicrosecond);

// Delete: one chunk of 100 sent rows, in one transaction.
void BM_PassDeleteLockSpan(benchmark::State& state) {
    Folder folder;
    Fill(folder.path(), static_cast<int>(state.range(0)));
    EventStore store;
    for (auto _ : state) {
        state.PauseTiming();
        auto batch = store.SelectBatch(100);
        std::vector<std::int64_t> ids;
        for (const auto& row : batch) {
            ids.push_back(row.Id);
        }
        state.ResumeTiming();
        store.DeleteEvents(ids);
        state.PauseTiming();
        for (auto& row : batch) { // back in the queue for the next round
            store.InsertEvent(row);
        }
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " events");
}
BENCHMARK(BM_PassDeleteLockSpan)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
