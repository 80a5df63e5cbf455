// The colouring page's pixel work at 2048 x 1536, the largest sample page, with the layers'
// pictures uploaded to a software renderer as a frame would:
//  - BM_StrokeCommit: from the last finger's lift to the brush layer shown: the undo step is
//    made from the painted rectangle, run, and the layer's change uploaded.
//  - BM_UndoRedo: one undo or redo of a stroke, with its upload.
//  - BM_StrokeStep: one stroke step of radius 8 over 100 pixels, with its upload.
//  - BM_HistoryAfter256Strokes: the undo history's size after 256 strokes of radius 8, each a
//    600-pixel zigzag (counter history_MB).
//  - BM_Fill/open and BM_Fill/maze: a 4-connected bucket fill of an open page (about 3.1 million
//    pixels) and of a maze-like drawing (one corridor winding over the page); BM_OpenCvFloodFill
//    measures OpenCV's floodFill on the same pages when OpenCV's imgproc was found at configure
//    time (counter Mpixel_per_s on both).
//  - BM_FillSmallEnclosed: a 10 x 10 enclosed area.
//  - BM_TapToBucketUploaded: a fill command through the history to the bucket layer uploaded.
//  - BM_Export and BM_Autosave: the exported picture composed and encoded; both layers encoded
//    and written.
#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/coloring/FillArea.h"
#include "activities/coloring/LineArtArea.h"
#include "activities/coloring/Paint.h"
#include "activities/coloring/PaintBucketArea.h"
#include "activities/coloring/PaintbrushArea.h"
#include "activities/commands/CommandManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Image.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string_view>

#ifdef MARIVEL_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using namespace marivel::coloring;
using engine::Picture;
using engine::Rgba8;

namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;
constexpr Rgba8 kInk{30, 110, 220, 255};

// An open page: a frame of lines around white paper.
Picture OpenPage() {
    Picture page(kWidth, kHeight, Rgba8::White());
    for (int x = 0; x < kWidth; ++x) {
        page.SetPixel(x, 0, Rgba8::Black());
        page.SetPixel(x, kHeight - 1, Rgba8::Black());
    }
    return page;
}

// One corridor of 3 pixels winding over the page between walls of 1 pixel with gaps at
// alternate ends, and cross walls every 16 pixels with a gap in turn, so the fill visits short
// spans in many directions.
Picture MazePage() {
    Picture page(kWidth, kHeight, Rgba8::White());
    for (int y = 3; y < kHeight; y += 4) {
        const bool gapRight = (y / 4) % 2 == 0;
        for (int x = 0; x < kWidth; ++x) {
            const bool gap = gapRight ? x >= kWidth - 4 : x < 4;
            if (!gap) {
                page.SetPixel(x, y, Rgba8::Black());
            }
        }
        for (int x = 16 + (y / 4) % 8; x < kWidth - 8; x += 16) {
            page.SetPixel(x, y - 1, Rgba8::Black());
            page.SetPixel(x, y - 2, Rgba8::Black());
        }
    }
    return page;
}

// The three layers on objects of their own, over one line art, with a renderer for uploads.
struct Layers {
    explicit Layers(const Picture& art) {
        engine::Log::SetEchoToStderr(false);
        renderer = engine::Renderer::CreateSoftware(64, 64);
        lines = Make<LineArtArea>("Lines");
        brush = Make<PaintbrushArea>("Brush");
        bucket = Make<PaintBucketArea>("Bucket");
        lines->Initialize(art);
        page = std::make_unique<ColorTheStoryDataManager>(lines->ReferencePicture());
        brush->Initialize(kWidth, kHeight);
        bucket->Initialize(kWidth, kHeight);
        page->EventUpdatePaint.Subscribe([this](const auto& p, LayerRect r) { brush->UpdateTexture(p, r); });
        page->EventUpdateFloodFill.Subscribe(
            [this](const auto& p, LayerRect r) { bucket->UpdateTexture(p, r); });
        Upload();
    }
    template <class T> T* Make(const char* name) {
        auto* object = engine::GameObject::Create(name);
        auto* image = object->AddComponent<engine::Image>();
        auto* layer = object->AddComponent<T>();
        layer->_image = engine::Ref<engine::Image>(image);
        return layer;
    }
    void Upload() {
        for (ColoringLayerArea* layer :
             {static_cast<ColoringLayerArea*>(lines), static_cast<ColoringLayerArea*>(brush),
              static_cast<ColoringLayerArea*>(bucket)}) {
            benchmark::DoNotOptimize(layer->GetTexture2D()->Native(*renderer));
        }
    }
    void Commit() {
        history.AddAndRunCommand(
            std::make_shared<Paint>(*page, brush->GetPaintedArea(), brush->ChangedSinceSync()));
    }
    // A straight stroke of `steps` samples 4 pixels apart from (x, y) along (dx, dy).
    void Stroke(float x, float y, float dx, float dy, int steps, int radius = 8) {
        std::optional<BrushPoint> previous;
        for (int i = 0; i < steps; ++i) {
            const int px = static_cast<int>(x + dx * static_cast<float>(i));
            const int py = static_cast<int>(y + dy * static_cast<float>(i));
            brush->Input(previous, px, py, kInk, radius);
            previous = BrushPoint{static_cast<float>(px), static_cast<float>(py)};
        }
    }

    std::unique_ptr<engine::Renderer> renderer;
    LineArtArea* lines = nullptr;
    PaintbrushArea* brush = nullptr;
    PaintBucketArea* bucket = nullptr;
    std::unique_ptr<ColorTheStoryDataManager> page;
    marivel::commands::CommandManager history;
};

void BM_StrokeCommit(benchmark::State& state) {
    Layers layers(OpenPage());
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        layers.Stroke(100.0f + static_cast<float>(n % 16) * 110.0f,
                      100.0f + static_cast<float>(n % 13) * 100.0f, 4, 0, 26);
        layers.Upload();
        ++n;
        state.ResumeTiming();
        layers.Commit();
        layers.Upload();
    }
}
BENCHMARK(BM_StrokeCommit)->Unit(benchmark::kMillisecond);

void BM_UndoRedo(benchmark::State& state) {
    Layers layers(OpenPage());
    layers.Stroke(200, 700, 4, 0, 150);
    layers.Commit();
    layers.Upload();
    bool undo = true;
    for (auto _ : state) {
        if (undo) {
            layers.history.Undo();
        } else {
            layers.history.Redo();
        }
        undo = !undo;
        layers.Upload();
    }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

void BM_StrokeStep(benchmark::State& state) {
    Layers layers(OpenPage());
    int n = 0;
    for (auto _ : state) {
        const int y = 50 + (n % 140) * 10;
        const int x = 100 + (n / 140 % 15) * 120;
        layers.brush->Input(BrushPoint{static_cast<float>(x), static_cast<float>(y)}, x + 100, y, kInk, 8);
        layers.Upload();
        ++n;
    }
}
BENCHMARK(BM_StrokeStep)->Unit(benchmark::kMicrosecond);

void BM_HistoryAfter256Strokes(benchmark::State& state) {
    for (auto _ : state) {
        Layers layers(OpenPage());
        std::size_t bytes = 0;
        for (int s = 0; s < 256; ++s) {
            // A zigzag of 600 pixels: six legs of 100 pixels, each 4-pixel sample a step.
            float x = 60.0f + static_cast<float>(s % 12) * 160.0f;
            float y = 80.0f + static_cast<float>(s % 10) * 130.0f;
            std::optional<BrushPoint> previous;
            for (int leg = 0; leg < 6; ++leg) {
                const float dx = 2.83f, dy = leg % 2 == 0 ? 2.83f : -2.83f;
                for (int i = 0; i < 25; ++i) {
                    x += dx;
                    y += dy;
                    layers.brush->Input(previous, static_cast<int>(x), static_cast<int>(y), kInk, 8);
                    previous = BrushPoint{static_cast<float>(static_cast<int>(x)),
                                          static_cast<float>(static_cast<int>(y))};
                }
            }
            layers.Commit();
        }
        for (const auto& command : layers.history.Commands()) {
            bytes += static_cast<const Paint&>(*command).Diff().ByteSize();
        }
        state.counters["history_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_HistoryAfter256Strokes)->Unit(benchmark::kMillisecond)->Iterations(1);

Picture PageOf(int which) {
    return which == 0 ? OpenPage() : MazePage();
}

void BM_Fill(benchmark::State& state) {
    ColorTheStoryDataManager page(Picture::FromBottomUp(kWidth, kHeight, [&] {
        Picture art = PageOf(static_cast<int>(state.range(0)));
        std::vector<Rgba8> bottomUp = art.ToBottomUp();
        for (Rgba8& p : bottomUp) {
            p = (p.r + p.g + p.b <= 600) ? Rgba8::Black() : Rgba8::Transparent();
        }
        return bottomUp;
    }()));
    const int seed = page.IndexOf(1, 1);
    std::size_t filled = 0;
    bool red = false;
    for (auto _ : state) {
        page.PerformFloodFill(seed, red ? Rgba8{255, 0, 0, 255} : kInk);
        red = !red;
    }
    for (const Rgba8& p : page.GetFloodFillPixels()) {
        filled += p.a == 255 ? 1 : 0;
    }
    state.counters["Mpixel_per_s"] =
        benchmark::Counter(static_cast<double>(filled) * 1e-6 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) == 0 ? "open" : "maze");
}
BENCHMARK(BM_Fill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef MARIVEL_HAVE_OPENCV
void BM_OpenCvFloodFill(benchmark::State& state) {
    Picture art = PageOf(static_cast<int>(state.range(0)));
    cv::Mat grey(kHeight, kWidth, CV_8UC1);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 p = art.GetPixel(x, y);
            grey.at<std::uint8_t>(y, x) = (p.r + p.g + p.b <= 600) ? 0 : 255;
        }
    }
    int filled = 0;
    bool dark = false;
    for (auto _ : state) {
        filled = cv::floodFill(grey, cv::Point(1, kHeight - 2), dark ? 255 : 128, nullptr, 0, 0, 4);
        dark = !dark;
    }
    state.counters["Mpixel_per_s"] =
        benchmark::Counter(static_cast<double>(filled) * 1e-6 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) == 0 ? "open" : "maze");
}
BENCHMARK(BM_OpenCvFloodFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

void BM_FillSmallEnclosed(benchmark::State& state) {
    Picture art = OpenPage();
    for (int i = 0; i < 12; ++i) {
        art.SetPixel(500 + i, 500, Rgba8::Black());
        art.SetPixel(500 + i, 511, Rgba8::Black());
        art.SetPixel(500, 500 + i, Rgba8::Black());
        art.SetPixel(511, 500 + i, Rgba8::Black());
    }
    Layers layers(art);
    const int seed = layers.page->IndexOf(505, kHeight - 1 - 505);
    for (auto _ : state) {
        layers.page->PerformFloodFill(seed, kInk);
    }
}
BENCHMARK(BM_FillSmallEnclosed)->Unit(benchmark::kMicrosecond);

void BM_TapToBucketUploaded(benchmark::State& state) {
    Layers layers(OpenPage());
    const int seed = layers.page->IndexOf(10, 10);
    bool red = false;
    for (auto _ : state) {
        layers.history.AddAndRunCommand(
            std::make_shared<FillArea>(*layers.page, seed, red ? Rgba8{255, 0, 0, 255} : kInk));
        layers.Upload();
        red = !red;
    }
}
BENCHMARK(BM_TapToBucketUploaded)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    Layers layers(OpenPage());
    layers.page->PerformFloodFill(layers.page->IndexOf(10, 10), kInk);
    for (auto _ : state) {
        Picture picture = layers.page->CreateImageTexture2D(30, 10);
        benchmark::DoNotOptimize(engine::PngCodec::Encode(picture));
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

void BM_Autosave(benchmark::State& state) {
    Layers layers(OpenPage());
    layers.Stroke(200, 700, 4, 0, 150);
    layers.Commit();
    layers.page->PerformFloodFill(layers.page->IndexOf(10, 10), kInk);
    const auto folder = std::filesystem::temp_directory_path() / "marivel_bench_coloring";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        for (const auto& [name, picture] : {std::pair{"brush.png", layers.page->PaintPicture()},
                                            std::pair{"bucket.png", layers.page->FloodFillPicture()}}) {
            std::vector<std::uint8_t> png = engine::PngCodec::Encode(picture);
            engine::AtomicFile::Write(
                folder / name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Autosave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
