// Text rendering cost at the app's screen scale (2340 x 1080): 50 different
// short texts in several scripts, drawn cold (every text laid out and drawn)
// and cached (every text already drawn once).
#include "engine/text/TextRenderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Text and style are kept together and prepared in advance, so the timed loops only call the
// renderer.
struct Sample {
    std::string text;
    engine::TextStyle style;
};

// Crosses ten source texts with five sizes: i % 10 picks the text and i / 10 the size. Sample 23
// is the Hebrew text (source 3) at size 64 (index 2). A change to either table must keep the
// modulus, the divisor and the count of 50 in step.
std::vector<Sample> Samples() {
    struct Source {
        const char* family;
        bool rtl;
        const char* text;
    };
    const Source sources[] = {
        {"NotoSans", false, "Read the story"},          {"NotoSans", false, "Colour the picture and save it"},
        {"NotoSansArabic", true, "اقرأ القصة معنا"},    {"NotoSansHebrew", true, "קראו את הסיפור"},
        {"NotoSansCJKjp", false, "物語を読みましょう"}, {"NotoSansCJKsc", false, "一起读故事吧"},
        {"NotoSansDevanagari", false, "कहानी पढ़ें"},      {"NotoSansThai", false, "อ่านนิทานกัน"},
        {"NotoSans", false, "Привет, друзья!"},         {"NotoSansCJKkr", false, "이야기를 읽어요"},
    };
    // Sizes and boxes of titles, buttons and captions on a 2340 x 1080 screen.
    const int sizes[] = {36, 48, 64, 96, 120};
    std::vector<Sample> samples;
    for (int i = 0; i < 50; ++i) {
        const Source& source = sources[i % 10];
        Sample sample;
        // The number keeps repeated sources different: "Read the story 0" and "Read the story 10"
        // are two texts, not one text at two sizes.
        sample.text = std::string(source.text) + " " + std::to_string(i);
        sample.style.family = source.family;
        sample.style.rightToLeft = source.rtl;
        sample.style.fontSize = sizes[i / 10];
        sample.style.boxWidth = 900;
        sample.style.boxHeight = 300;
        sample.style.horizontal = engine::HorizontalAlignment::Centre;
        sample.style.vertical = engine::VerticalAlignment::Middle;
        // Ten is even, so i and i % 10 are both odd or both even: the same five sources auto-size
        // at every size, and the other five never do.
        if (i % 2 == 1) { // half of them auto-size, as localised texts do
            sample.style.autoSize = true;
            sample.style.minSize = 4;
            sample.style.maxSize = sample.style.fontSize;
        }
        samples.push_back(std::move(sample));
    }
    return samples;
}

void BM_RenderCold(benchmark::State& state) {
    engine::FontLibrary fonts;
    engine::TextRenderer renderer(fonts);
    const std::vector<Sample> samples = Samples();
    for (auto _ : state) {
        // Without this, passes after the first would find the texts in the cache. The clearing
        // itself is inside the timing.
        renderer.ClearCache();
        for (const Sample& sample : samples) {
            benchmark::DoNotOptimize(renderer.Render(sample.text, sample.style));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
    // A total over all passes of this run, not a count for one pass.
    state.counters["renders"] = static_cast<double>(renderer.RenderCount());
}
BENCHMARK(BM_RenderCold)->Unit(benchmark::kMillisecond);

void BM_RenderCached(benchmark::State& state) {
    engine::FontLibrary fonts;
    engine::TextRenderer renderer(fonts);
    const std::vector<Sample> samples = Samples();
    for (const Sample& sample : samples) {
        renderer.Render(sample.text, sample.style);
    }
    // Read after the warm-up, so the counter below holds only the renders made during the timed
    // passes. Anything above zero means a text was not served from the cache.
    const uint64_t warm = renderer.RenderCount();
    for (auto _ : state) {
        for (const Sample& sample : samples) {
            benchmark::DoNotOptimize(renderer.Render(sample.text, sample.style));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
    state.counters["extra_renders"] = static_cast<double>(renderer.RenderCount() - warm);
}
BENCHMARK(BM_RenderCached)->Unit(benchmark::kMicrosecond);

// Times measuring alone, with the font size free to move between 4 and 120 for one sentence in a
// 1200 x 200 box. The cache is cleared each pass so that no pass can reuse an earlier result.
void BM_MeasureAutoSize(benchmark::State& state) {
    engine::FontLibrary fonts;
    engine::TextRenderer renderer(fonts);
    engine::TextStyle style;
    style.autoSize = true;
    style.minSize = 4;
    style.maxSize = 120;
    style.boxWidth = 1200;
    style.boxHeight = 200;
    const std::string text = "Once upon a time a little lamb wandered far from the flock";
    for (auto _ : state) {
        renderer.ClearCache();
        benchmark::DoNotOptimize(renderer.Measure(text, style));
    }
}
BENCHMARK(BM_MeasureAutoSize)->Unit(benchmark::kMicrosecond);

} // namespace

// Written out in place of BENCHMARK_MAIN so that the environment can be set before anything else
// runs.
int main(int argc, char** argv) {
    // The last argument, 0, leaves a video driver already chosen in the environment as it is.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
