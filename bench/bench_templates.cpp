// Cost of instantiating a checked 200-object template (target: at most 1 ms),
// and of checking its document; and the map's own template (resources/GlobalMenuMap.json, with
// the app's component types): reading its text into a document, parsing and checking it, and
// building its objects from the checked template, and destroying them.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/json/Json.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace engine;

namespace {

class BenchLabel : public Component {
public:
    std::string text;
    Color color;
    Vec2 size;
    Ref<GameObject> owner;
    EventList onTap;
    void Show(bool visible) { shown = visible; }
    bool shown = false;
};

void Register() {
    static bool done = [] {
        TypeRegistry::Register<BenchLabel>("BenchLabel")
            .Field("text", &BenchLabel::text)
            .Field("color", &BenchLabel::color)
            .Field("size", &BenchLabel::size)
            .Field("owner", &BenchLabel::owner)
            .Field("onTap", &BenchLabel::onTap)
            .Operation("Show", &BenchLabel::Show);
        return true;
    }();
    (void)done;
}

// A root with 19 rows of 10 items each (1 + 19 * 10 + 9 spare = 200 objects).
json::Json MakeDocument() {
    auto item = [](int row, int i) {
        json::Json fields = {{"text", "Item " + std::to_string(i)},
                             {"color", {1, 0.5, 0.25, 1}},
                             {"size", {120, 40}},
                             {"owner", "Row" + std::to_string(row)},
                             {"onTap", json::Json::array({{{"target", "Row" + std::to_string(row)},
                                                           {"operation", "Show"},
                                                           {"args", {true}}}})}};
        return json::Json{{"name", "Item" + std::to_string(i)},
                          {"transform", {{"position", {i * 10, 0, 0}}}},
                          {"components", json::Json::array({{{"type", "BenchLabel"}, {"fields", fields}}})}};
    };
    json::Json rows = json::Json::array();
    for (int r = 0; r < 19; ++r) {
        json::Json children = json::Json::array();
        for (int i = 0; i < 9; ++i) {
            children.push_back(item(r, i));
        }
        rows.push_back({{"name", "Row" + std::to_string(r)},
                        {"components", json::Json::array({{{"type", "BenchLabel"}}})},
                        {"children", children}});
    }
    for (int i = 0; i < 10; ++i) {
        rows.push_back(item(0, 100 + i));
    }
    return {{"name", "Bench"}, {"root", {{"name", "Bench"}, {"children", rows}}}};
}

// Times building the template's objects under `parent`; destroying and freeing them is not timed.
void TimeInstantiations(benchmark::State& state, const Template& made, GameObject* parent) {
    for (auto _ : state) {
        GameObject* root = made.Instantiate(parent);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        DestroyImmediate(root);
        Engine::Frame(1.0 / 60); // frees the destroyed objects
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(made.objectCount()) + " objects");
    Engine::Reset();
}

void BM_InstantiateTemplate(benchmark::State& state) {
    Engine::Reset();
    Register();
    auto result = Template::FromJson(MakeDocument());
    if (!result.Ok()) {
        state.SkipWithError(result.error().c_str());
        return;
    }
    TimeInstantiations(state, *result.value(), nullptr);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_CheckTemplateDocument(benchmark::State& state) {
    Register();
    json::Json document = MakeDocument();
    for (auto _ : state) {
        auto result = Template::FromJson(document);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CheckTemplateDocument)->Unit(benchmark::kMicrosecond);

const std::filesystem::path kMapTemplate =
    std::filesystem::path(MARIVEL_BENCH_SOURCE_DIR) / "resources" / "GlobalMenuMap.json";

// The map template's text, with the app's component types registered; empty when unreadable.
const std::string& MapText() {
    static const std::string text = [] {
        StaticRegistrar::RunAll();
        std::ifstream in(kMapTemplate, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

bool HaveMapText(benchmark::State& state) {
    if (MapText().empty()) {
        state.SkipWithError(("cannot read " + kMapTemplate.string()).c_str());
        return false;
    }
    return true;
}

void BM_ParseMapDocument(benchmark::State& state) {
    if (!HaveMapText(state)) {
        return;
    }
    for (auto _ : state) {
        auto document = json::Parse(MapText());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MapText().size()));
}
BENCHMARK(BM_ParseMapDocument)->Unit(benchmark::kMicrosecond);

void BM_ParseMapTemplate(benchmark::State& state) {
    if (!HaveMapText(state)) {
        return;
    }
    for (auto _ : state) {
        Template::Result result = Template::Parse(MapText(), "GlobalMenuMap");
        if (!result.Ok()) {
            state.SkipWithError(result.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
        // The app keeps a parsed template for the whole run; freeing it is not part of the parse.
        state.PauseTiming();
        result = Template::Result::Failure("");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseMapTemplate)->Unit(benchmark::kMicrosecond);

// The parsed map on a fresh engine, and an inactive holder to build it under (so the builds run
// no Awake or OnEnable); null, the benchmark skipped, when the map cannot be read or parsed.
std::shared_ptr<const Template> MapUnderHolder(benchmark::State& state, GameObject*& holder) {
    if (!HaveMapText(state)) {
        return nullptr;
    }
    Engine::Reset();
    Template::Result result = Template::Parse(MapText(), "GlobalMenuMap");
    if (!result.Ok()) {
        state.SkipWithError(result.error().c_str());
        return nullptr;
    }
    holder = GameObject::Create("Holder");
    holder->SetActive(false);
    return result.value();
}

// Builds the map's objects under an inactive holder, so the measure is the template's own work
// (objects, components, fields, references) without the components' Awake and OnEnable.
void BM_InstantiateMapTemplate(benchmark::State& state) {
    GameObject* holder = nullptr;
    auto map = MapUnderHolder(state, holder);
    if (!map) {
        return;
    }
    TimeInstantiations(state, *map, holder);
}
BENCHMARK(BM_InstantiateMapTemplate)->Unit(benchmark::kMicrosecond);

// Destroys the map's objects built as above and frees them at the end of a frame (the spawner
// replaces the scene's copy of the map this way); building them is not timed.
void BM_DestroyMapObjects(benchmark::State& state) {
    GameObject* holder = nullptr;
    auto map = MapUnderHolder(state, holder);
    if (!map) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* root = map->Instantiate(holder);
        state.ResumeTiming();
        DestroyImmediate(root);
        Engine::Frame(1.0 / 60);
    }
    Engine::Reset();
}
BENCHMARK(BM_DestroyMapObjects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
