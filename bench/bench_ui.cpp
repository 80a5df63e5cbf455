// One headless 2340x1080 frame of a UI with 300 elements, 50 of them texts,
// drawn by the software renderer. The texts do not change between frames,
// so after the first frame none is rendered again (reported as a counter).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

// Builds the scene once and then times whole frames of it. Nothing in the scene is changed between
// frames, so the result is the cost of a steady screen.
static void BM_UiFrame_300Elements_50Texts(benchmark::State& state) {
    Engine::Reset();
    platform::FrontEndOptions options;
    options.width = 2340;
    options.height = 1080;
    platform::HeadlessRunner runner(options);
    if (!runner.Open()) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {2048, 1536};
    scaler->matchWidthOrHeight = 0.5f;
    Picture icon(64, 64, Rgba8{200, 120, 40, 255});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Keeps a disc of radius 30 (900 is 30 squared) around (32, 32) and clears the rest.
            // Pixel (32, 2) gives exactly 900 and stays; (32, 1) gives 961 and becomes
            // transparent.
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) > 900) {
                icon.SetPixel(x, y, Rgba8::Transparent());
            }
        }
    }
    auto sprite = Sprite::FromPicture(icon, "icon");
    int texts = 0;
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("E" + std::to_string(i), canvasObject);
        auto* rt = RectOf(go);
        // Lays out 20 columns by 15 rows; i / 20 is a whole-number division. Element 45 is in
        // column 5, row 2, at (-525, -510). Steps of 115 and 95 leave gaps of 5 between the 110 x
        // 90 boxes.
        float x = -1100.0f + (i % 20) * 115.0f, y = -700.0f + (i / 20) * 95.0f;
        rt->setAnchoredPosition({x, y});
        rt->setSizeDelta({110, 90});
        // The multiples of 6 below 300 number exactly 50, so the limit is just reached; it matters
        // only if more elements are added.
        if (i % 6 == 0 && texts < 50) {
            auto* text = go->AddComponent<Text>();
            text->text = "Story " + std::to_string(i);
            text->fontSize = 24;
            text->alignment = TextAnchor::MiddleCenter;
            ++texts;
        } else {
            auto* image = go->AddComponent<Image>();
            image->color = Color(0.2f + (i % 5) * 0.15f, 0.5f, 0.8f, 1.0f);
            // Even elements that are not texts share the one icon, which makes 100 images with the
            // sprite and 150 without.
            if (i % 2 == 0) {
                image->setSprite(sprite);
            }
        }
    }
    runner.Frame(); // first frame draws the texts once
    // Taken after the first frame, so that its text renders are left out of the counter.
    auto rendersBefore = TextRenderer::Shared().RenderCount();
    for (auto _ : state) {
        runner.Frame();
    }
    state.counters["texts"] = texts;
    state.counters["text_renders_after_first_frame"] =
        static_cast<double>(TextRenderer::Shared().RenderCount() - rendersBefore);
    Engine::Reset();
}
BENCHMARK(BM_UiFrame_300Elements_50Texts)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
