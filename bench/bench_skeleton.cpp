// Skeletal animation costs: 20 skeletons of 40 bones and 40 slots, every bone
// keyed. "Update" advances and poses them (goal: at most 0.3 ms a frame);
// "Frame" is a whole headless 2340x1080 frame that also draws them on the
// software renderer (goal: at most 8 ms).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Picture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kSkeletons = 20;
constexpr int kBones = 40;

// A tree of 40 bones (four arms of ten), each with a slot showing a 24 x 24
// part, and a looping two-second animation turning every bone.
std::shared_ptr<SkeletonData> MakeData() {
    json::Json doc = {{"format", "marivel-skeleton"}, {"version", 1}, {"sheet", ""}};
    json::Json bones = json::Json::array(), slots = json::Json::array(), keys = json::Json::object();
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        json::Json bone = {{"name", name}, {"x", i % 10 == 0 ? 0 : 22}, {"rotation", (i / 10) * 90}};
        if (i % 10 != 0) {
            bone["parent"] = "b" + std::to_string(i - 1);
        }
        bones.push_back(bone);
        slots.push_back({{"name", name}, {"bone", name}, {"attachment", "part"}});
        keys[name] = {{"rotate", json::Json::array({{{"time", 0}, {"angle", 0}},
                                                    {{"time", 1}, {"angle", 12}, {"curve", {0.3, 0, 0.7, 1}}},
                                                    {{"time", 2}, {"angle", 0}}})}};
    }
    doc["bones"] = bones;
    doc["slots"] = slots;
    doc["attachments"] = json::Json::array({{{"name", "part"}, {"region", {0, 0, 24, 24}}}});
    doc["animations"] = json::Json::array({{{"name", "wave"}, {"bones", keys}}});
    std::string error;
    auto data = SkeletonData::Parse(doc, error);
    if (data) {
        data->texture = Texture::FromPicture(Picture(32, 32, Rgba8{90, 160, 220, 255}), "part");
    }
    return data;
}

std::vector<SkeletonAnimation*> MakeSkeletons(GameObject* parent, const std::shared_ptr<SkeletonData>& data) {
    std::vector<SkeletonAnimation*> skeletons;
    for (int i = 0; i < kSkeletons; ++i) {
        auto* object = GameObject::Create("Skeleton" + std::to_string(i), parent);
        if (parent) {
            RectOf(object)->setAnchoredPosition({-1000.0f + 100.0f * i, -200.0f + 20.0f * (i % 5)});
        }
        auto* skeleton = object->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(data);
        skeleton->SetAnimation(0, "wave", true)->trackTime = 0.1f * i;
        skeleton->setEnabled(parent != nullptr);
        skeletons.push_back(skeleton);
    }
    return skeletons;
}

} // namespace

static void BM_SkeletonUpdate_20x40Bones(benchmark::State& state) {
    Engine::Reset();
    auto data = MakeData();
    if (!data) {
        state.SkipWithError("the document did not parse");
        return;
    }
    auto skeletons = MakeSkeletons(nullptr, data);
    for (auto _ : state) {
        for (SkeletonAnimation* skeleton : skeletons) {
            skeleton->Advance(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(skeletons.front()->pose()->bones().back().world.tx);
    }
    Engine::Reset();
}
BENCHMARK(BM_SkeletonUpdate_20x40Bones)->Unit(benchmark::kMillisecond);

static void BM_SkeletonFrame_20x40Bones_2340x1080(benchmark::State& state) {
    Engine::Reset();
    platform::FrontEndOptions options;
    options.width = 2340;
    options.height = 1080;
    platform::HeadlessRunner runner(options);
    if (!runner.Open()) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto data = MakeData();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const bool draw = state.range(0) != 0;
    for (SkeletonAnimation* skeleton : MakeSkeletons(canvas, data)) {
        if (draw) {
            skeleton->gameObject()->AddComponent<SkeletonGraphic>();
        }
    }
    runner.RunFrames(2);
    for (auto _ : state) {
        runner.RunFrames(1);
    }
    Engine::Reset();
}
// Argument 0: the same frame with the skeletons updated but not drawn (the frame's own cost).
BENCHMARK(BM_SkeletonFrame_20x40Bones_2340x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
