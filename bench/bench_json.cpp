// Parsing and writing of JSON documents with many members (large user files and replies).
#include "engine/json/Json.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

std::string ObjectOf(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// A file of about 1.2 MB with 100k members: the goal is 50 ms at most.
void BM_ParseObjectOfManyMembers(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = engine::json::Parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseObjectOfManyMembers)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteMapOfManyMembers(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto read = engine::json::FromString<engine::json::OrderedMap<std::string, int>>(text);
        std::string written = engine::json::ToString(*read.value);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_ReadAndWriteMapOfManyMembers)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
