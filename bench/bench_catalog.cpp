// Catalog document load and key look-up at the size of a full content
// catalog (10,000 keys over 100 bundles). Target: a 10,000-key document
// loads (read, parse, validate, index) in at most 12 ms.
#include "engine/content/CatalogDocument.h"
#include "engine/content/ContentCatalog.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Generates one synthetic catalog document and times parsing its text, loading it from a file and
// looking keys up in it. The text is built once per process and written once to the temporary
// folder, and the benchmarks share both. The parse benchmark works on the text in memory, while
// the load and look-up benchmarks go through a ContentCatalog that reads the file. The look-ups
// share one template, so they differ only in the call they pass in.
constexpr int kKeys = 10000;
constexpr int kBundles = 100;

// The kth key of the generated document.
std::string KeyAt(int k) {
    // The story number repeats every 41 keys, so the p suffix is what keeps keys unique: k = 7919
    // gives narration_story6_p7919.
    return "narration_story" + std::to_string(k % 41) + "_p" + std::to_string(k);
}

engine::ContentCatalogSettings BenchSettings() {
    engine::ContentCatalogSettings settings;
    settings.cacheFolder = std::filesystem::temp_directory_path() / "marivel-bench-cache";
    return settings;
}

std::string MakeCatalogText() {
    engine::CatalogDocument document;
    for (int b = 0; b < kBundles; ++b) {
        document.AddBundle({"bundle_" + std::to_string(b), "bundle_" + std::to_string(b) + ".bundle", 123456,
                            std::string(64, 'c'),
                            b > 0 ? std::vector<std::string>{"bundle_0"} : std::vector<std::string>{}});
    }
    for (int k = 0; k < kKeys; ++k) {
        const std::string key = KeyAt(k);
        // Keys go round the bundles in turn, 100 to each; key 7919 lands in bundle_19.
        document.AddEntry({key,
                           "bundle_" + std::to_string(k % kBundles),
                           "sounds/" + key + ".wav",
                           engine::AssetType::AudioClip,
                           {"story" + std::to_string(k % 41)},
                           {}});
    }
    return document.ToJson();
}

const std::string& CatalogText() {
    static const std::string text = MakeCatalogText();
    return text;
}

std::filesystem::path CatalogFile() {
    static const std::filesystem::path path = [] {
        auto file = std::filesystem::temp_directory_path() / "marivel-bench-catalog.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(file, std::ios::binary) << CatalogText();
        return file;
    }();
    return path;
}

void BM_ParseCatalogDocument10k(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        auto document = engine::CatalogDocument::Parse(CatalogText(), error);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CatalogText().size()));
}
BENCHMARK(BM_ParseCatalogDocument10k)->Unit(benchmark::kMillisecond);

// The whole load as the app does it: read the file, parse, validate, index.
void BM_LoadCatalogFromFile10k(benchmark::State& state) {
    // Fetched before the loop so that generating and writing the document is not timed.
    const std::string address = CatalogFile().string();
    for (auto _ : state) {
        // A new catalog for each round, so no load finds the document already indexed.
        engine::ContentCatalog catalog(BenchSettings());
        auto load = catalog.LoadCatalog(address);
        load->WaitForCompletion();
        if (!load->Succeeded()) {
            state.SkipWithError(load->Error().c_str());
            break;
        }
    }
}
BENCHMARK(BM_LoadCatalogFromFile10k)->Unit(benchmark::kMillisecond);

// Looks up keys spread over the whole loaded document with `lookUp`.
template <class LookUp> void LookUpKeys(benchmark::State& state, LookUp lookUp) {
    engine::ContentCatalog catalog(BenchSettings());
    catalog.LoadCatalog(CatalogFile().string())->WaitForCompletion();
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookUp(catalog, KeyAt(k)));
        // 7919 shares no factor with 10,000, so the walk 0, 7919, 5838, 3757 and so on visits
        // every key once before it repeats.
        k = (k + 7919) % kKeys;
    }
}

void BM_KeyLookUp10k(benchmark::State& state) {
    LookUpKeys(state, [](const engine::ContentCatalog& catalog, const std::string& key) {
        return catalog.HasKey(key);
    });
}
BENCHMARK(BM_KeyLookUp10k);

void BM_LocationsLookUp10k(benchmark::State& state) {
    LookUpKeys(state, [](const engine::ContentCatalog& catalog, const std::string& key) {
        return catalog.Locations(key);
    });
}
BENCHMARK(BM_LocationsLookUp10k);

} // namespace

BENCHMARK_MAIN();
