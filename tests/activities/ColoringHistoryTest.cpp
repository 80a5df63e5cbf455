// The colouring page's fast paths against the plain forms they replace: the span fill against
// a queue fill, stroke steps kept as compressed changes against whole-layer snapshots, and the
// exported picture's composition.
#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/coloring/FillArea.h"
#include "activities/coloring/FloodFillManager.h"
#include "activities/coloring/LineArtPixels.h"
#include "activities/coloring/Paint.h"
#include "activities/coloring/PaintbrushCanvas.h"
#include "activities/commands/CommandManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

using namespace marivel::coloring;
using engine::Picture;
using engine::Rgba8;

namespace {

// The bucket fill as first written: a queue of every pixel found, one visited flag per pixel.
std::vector<Rgba8> QueueFill(const std::vector<Rgba8>& reference, int width, std::vector<Rgba8> layer,
                             int pos, Rgba8 color) {
    const int count = static_cast<int>(reference.size());
    std::vector<int> queue;
    // Marks a pixel when it is first looked at, match or not, so it is compared once and queued at
    // most once; that is what ends the fill.
    std::vector<bool> visited(reference.size(), false);
    // The spread is decided by the reference alone. Colours already in the layer neither stop the
    // fill nor guide it, so an area can be filled again in another colour.
    const Rgba8 target = reference[static_cast<size_t>(pos)];
    auto push = [&](int p) {
        if (!visited[static_cast<size_t>(p)]) {
            visited[static_cast<size_t>(p)] = true;
            if (reference[static_cast<size_t>(p)] == target) {
                queue.push_back(p);
            }
        }
    };
    push(pos);
    // Loops by index because push appends to the queue meanwhile, and a reallocation would
    // invalidate iterators.
    for (size_t i = 0; i < queue.size(); ++i) {
        const int p = queue[i];
        layer[static_cast<size_t>(p)] = color;
        const int x = p % width;
        // The column checks keep the fill from wrapping between rows: at width 5, pixel 4 ends its
        // row, and pixel 5 is not its neighbour but the start of the next row.
        if (x > 0)
            push(p - 1);
        if (x < width - 1)
            push(p + 1);
        if (p >= width)
            push(p - width);
        // Pixels in the last row have no neighbour at p + width. On a 5 x 5 page, 19 still reaches
        // 24, while 20 stops here.
        if (p < count - width)
            push(p + width);
    }
    return layer;
}

// Random line art: scattered lines of 1..3 pixels and random dots at a chosen density.
Picture RandomLineArt(std::mt19937& random, int width, int height, double density) {
    Picture picture(width, height, Rgba8::White());
    std::bernoulli_distribution dot(density);
    // A line starts inside the picture but can be as long as the longer side, so the coordinates
    // given to SetPixel below can go past the edge.
    std::uniform_int_distribution<int> xs(0, width - 1), ys(0, height - 1),
        lengths(1, std::max(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (dot(random)) {
                picture.SetPixel(x, y, Rgba8::Black());
            }
        }
    }
    for (int line = 0; line < 6; ++line) {
        const int x0 = xs(random), y0 = ys(random), length = lengths(random);
        const bool across = line % 2 == 0;
        for (int i = 0; i < length; ++i) {
            picture.SetPixel(across ? x0 + i : x0, across ? y0 : y0 + i, Rgba8{150, 150, 150, 255});
        }
    }
    return Picture::FromBottomUp(width, height, LineArtPixels::Threshold(picture));
}

TEST(SpanFillTest, EqualsTheQueueFillPixelForPixel) {
    // A fixed seed makes a failing fixture come up again on the next run with the same library.
    std::mt19937 random(7);
    for (int fixture = 0; fixture < 60; ++fixture) {
        // Widths run through 1..23 and heights through 1..19, out of step with each other: fixture
        // 0 is a single pixel, fixture 3 is 4 x 3. Densities go from 0 to 0.45, so both open and
        // crowded pages occur.
        const int width = 1 + fixture % 23, height = 1 + (fixture * 7) % 19;
        const double density = 0.05 * (fixture % 10);
        ColorTheStoryDataManager page(RandomLineArt(random, width, height, density));
        std::vector<Rgba8> expected = page.GetFloodFillPixels();
        std::uniform_int_distribution<int> positions(0, width * height - 1);
        // Several fills on one page: the fill numbers must keep earlier fills apart.
        for (int fill = 0; fill < 5; ++fill) {
            const int pos = positions(random);
            const Rgba8 color{static_cast<std::uint8_t>(fill * 40), 10, 200, 255};
            // Takes the page's own line art as reference, so both fills work from identical input.
            // The result is carried into the next fill, which lets a mistake in an earlier one
            // still show up later.
            expected = QueueFill(page.GetLineArtPixels(), width, expected, pos, color);
            page.PerformFloodFill(pos, color);
            ASSERT_EQ(page.GetFloodFillPixels(), expected) << "fixture " << fixture << " fill " << fill;
        }
    }
}

TEST(SpanFillTest, ReportsTheFilledRectangle) {
    // Top-down rows: an enclosure whose inside is (1..2, 1..2) from the top of a 5 x 5 page.
    Picture art(5, 5, Rgba8::White());
    // Lines on rows 0 and 3 and columns 0 and 3 close off a 2 x 2 inside.
    for (int i = 0; i < 5; ++i) {
        art.SetPixel(i, 0, Rgba8::Black());
        art.SetPixel(i, 3, Rgba8::Black());
        art.SetPixel(0, i, Rgba8::Black());
        art.SetPixel(3, i, Rgba8::Black());
    }
    ColorTheStoryDataManager page(Picture::FromBottomUp(5, 5, LineArtPixels::Threshold(art)));
    LayerRect reported;
    page.EventUpdateFloodFill.Subscribe([&](const auto&, LayerRect rect) { reported = rect; });
    page.PerformFloodFill(page.IndexOf(1, 2), Rgba8{1, 2, 3, 255});
    // The layer counts rows from the bottom: rows 1..2 from the top of 5 are rows 3 and 2 from the
    // bottom, so the rectangle starts at y = 2, with width 2 and height 2.
    EXPECT_EQ(reported, (LayerRect{1, 2, 2, 2}));
}

// A page where the brush layer follows the committed layer through the events, as on screen.
struct BrushPage {
    explicit BrushPage(int w, int h) : page(Picture(w, h)), canvas(w, h) {
        // The handler captures this, so a BrushPage must stay where it was built; a copy or move
        // would leave the subscription pointing at the old object.
        page.EventUpdatePaint.Subscribe(
            [this](const auto& pixels, LayerRect rect) { canvas.UpdateTexture(pixels, rect); });
    }
    void Commit() {
        // Paint gets the whole brush layer together with the area touched since the last sync.
        // Running it should raise EventUpdatePaint, which brings the canvas back in step with the
        // page.
        history.AddAndRunCommand(
            std::make_shared<Paint>(page, canvas.GetPaintedArea(), canvas.ChangedSinceSync()));
    }
    // Members are destroyed in reverse order, so the history's commands go before the page they
    // were made with.
    ColorTheStoryDataManager page;
    PaintbrushCanvas canvas;
    marivel::commands::CommandManager history;
};

TEST(StrokeHistoryTest, RandomStrokesUndoAndRedoMatchWholeLayerSnapshots) {
    std::mt19937 random(11);
    const int w = 40, h = 30;
    BrushPage p(w, h);
    // snapshots[i] is the committed layer after i strokes in effect.
    std::vector<std::vector<Rgba8>> snapshots{p.page.GetPaintPixels()};
    int inEffect = 0;
    // Points reach up to 5 pixels outside the page on all sides, so strokes that are cut at the
    // edge are covered too.
    std::uniform_int_distribution<int> xs(-5, w + 5), ys(-5, h + 5), radii(0, 4), colours(0, 3),
        actions(0, 9), steps(1, 4);
    const Rgba8 palette[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 200, 0, 255}, {250, 250, 0, 255}};
    // The snapshot list has no cap. Keep the rounds within CommandManager::MaxHistorySize, or the
    // history could refuse an undo that the list still allows.
    for (int round = 0; round < 200; ++round) {
        // 0..5 paints, 6..7 undoes, and the rest redoes. With nothing to undo, 6..7 falls through
        // to the redo branch, and a round with nothing to redo only repeats the checks.
        const int action = actions(random);
        if (action < 6) {
            // A stroke of a few steps, sometimes paused (a second finger) and resumed.
            const Rgba8 colour = palette[colours(random)];
            const int radius = radii(random);
            std::optional<BrushPoint> previous;
            for (int s = steps(random); s > 0; --s) {
                const int x = xs(random), y = ys(random);
                p.canvas.Input(previous, x, y, colour, radius);
                // Dropping the previous point means the next input is not joined to this one. In a
                // stroke of four inputs s counts 4, 3, 2, 1, so only the third input is joined to
                // the one before it.
                previous =
                    s % 2 == 0 ? std::nullopt : std::optional<BrushPoint>(BrushPoint{float(x), float(y)});
            }
            p.Commit();
            // Drops the undone snapshots as the history drops its redo tail: with five snapshots
            // and inEffect at 2, three are kept and the new one becomes index 3.
            snapshots.resize(static_cast<size_t>(inEffect) + 1);
            snapshots.push_back(p.canvas.GetPaintedArea());
            ++inEffect;
        } else if (action < 8 && inEffect > 0) {
            p.history.Undo();
            --inEffect;
        } else if (inEffect + 1 < static_cast<int>(snapshots.size())) {
            p.history.Redo();
            ++inEffect;
        }
        ASSERT_EQ(p.page.GetPaintPixels(), snapshots[static_cast<size_t>(inEffect)]) << "round " << round;
        ASSERT_EQ(p.canvas.GetPaintedArea(), snapshots[static_cast<size_t>(inEffect)]) << "round " << round;
        ASSERT_TRUE(p.canvas.ChangedSinceSync().Empty());
    }
}

TEST(StrokeHistoryTest, UndoWhilePaintingDropsTheUncommittedPaintAsAWholeCopyWould) {
    BrushPage p(10, 10);
    p.canvas.DrawCircle(2, 2, 1, Rgba8::Black());
    p.Commit();
    const auto committed = p.page.GetPaintPixels();
    // This circle lies well away from the first and belongs to no command, so restoring only the
    // area of the undone step would leave it on the canvas.
    p.canvas.DrawCircle(8, 8, 1, Rgba8::White()); // not lifted yet
    p.history.Undo();
    p.history.Redo();
    EXPECT_EQ(p.canvas.GetPaintedArea(), committed);
}

TEST(StrokeHistoryTest, StepKeepsOnlyTheChangedPixels) {
    BrushPage p(2048, 64);
    p.canvas.Input(BrushPoint{10, 30}, 110, 30, Rgba8::Black(), 8);
    p.Commit();
    auto* paint = dynamic_cast<Paint*>(p.history.Commands().back().get());
    ASSERT_NE(paint, nullptr);
    // Rows 22..38 are 30 plus and minus the radius 8, which makes 17. Columns 10..118 make 109 and
    // end at 110 + 8.
    EXPECT_EQ(paint->Diff().Bounds(), (LayerRect{10, 22, 109, 17}));
    // One layer here has 2048 * 64 = 131072 pixels, so even a single stored copy would be far over
    // this limit.
    EXPECT_LT(paint->Diff().ByteSize(), 2048u) << "one run per row, not two whole layers";
}

TEST(StrokeHistoryTest, ALayerOfAnotherSizeIsNoUndoStep) {
    BrushPage p(4, 4);
    // One pixel short of the 4 x 4 page's 16.
    std::vector<Rgba8> wrong(15, Rgba8::Black());
    EXPECT_THROW(p.history.AddAndRunCommand(std::make_shared<Paint>(p.page, wrong)), std::invalid_argument);
    EXPECT_THROW(p.page.SetPaintPixels(wrong), std::invalid_argument);
    EXPECT_EQ(p.history.Count(), 0);
}

// The exported picture: line art over brush over fill over white, framed.
class ExportTest : public ::testing::Test {
protected:
    static constexpr Rgba8 kRed{255, 0, 0, 255};
    static constexpr Rgba8 kBlue{0, 0, 255, 255};
};

TEST_F(ExportTest, FrameAndMarginAroundThePicture) {
    ColorTheStoryDataManager page(Picture(1000, 800));
    Picture out = page.CreateImageTexture2D(30, 10);
    // Margin and frame count on both sides: 1000 + 2 * (30 + 10) = 1080, and likewise 800 + 80 =
    // 880.
    ASSERT_EQ(out.Width(), 1080);
    ASSERT_EQ(out.Height(), 880);
    struct Probe {
        int x, y;
        Rgba8 colour;
    };
    // Across, the margin takes 0..29, the frame 30..39, the picture 40..1039, the frame 1040..1049
    // and the margin 1050..1079. The probes sit on both sides of these borders, where an error of
    // one pixel would show.
    for (const Probe& probe :
         {Probe{0, 0, Rgba8::White()}, Probe{29, 440, Rgba8::White()}, Probe{30, 30, Rgba8::Black()},
          Probe{39, 500, Rgba8::Black()}, Probe{1049, 849, Rgba8::Black()}, Probe{1050, 850, Rgba8::White()},
          Probe{40, 40, Rgba8::White()}, Probe{540, 39, Rgba8::Black()}, Probe{1079, 879, Rgba8::White()}}) {
        EXPECT_EQ(out.GetPixel(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    }
}

TEST_F(ExportTest, LinesOverBrushOverFillOverPaper) {
    // Top-down: a line on the left column of a 3 x 1 page.
    Picture art(3, 1);
    art.SetPixel(0, 0, Rgba8::Black());
    ColorTheStoryDataManager page(art);
    Picture untouched = page.CreateImageTexture2D(0, 0);
    EXPECT_EQ(untouched.GetPixel(0, 0), Rgba8::Black());
    EXPECT_EQ(untouched.GetPixel(1, 0), Rgba8::White()) << "unpainted paper is white";

    // Starts right of the line, so the blue covers pixels 1 and 2. With a single row, the index
    // equals x whichever way rows are counted.
    page.PerformFloodFill(1, kBlue);
    std::vector<Rgba8> brush(3, Rgba8::Transparent());
    brush[0] = kRed;
    brush[1] = kRed;
    brush[2] = Rgba8{255, 0, 0, 254}; // not opaque: the fill below shows
    page.SetPaintPixels(brush);
    Picture out = page.CreateImageTexture2D(0, 0);
    EXPECT_EQ(out.GetPixel(0, 0), Rgba8::Black()) << "lines stay black over the brush";
    EXPECT_EQ(out.GetPixel(1, 0), kRed) << "brush over fill";
    EXPECT_EQ(out.GetPixel(2, 0), kBlue) << "alpha 254 does not count as opaque";
}

TEST_F(ExportTest, NegativeBordersCountAsNone) {
    ColorTheStoryDataManager page(Picture(4, 3));
    // Had the negative values been added, the width would come out as 4 - 2 * 5 = -6.
    Picture out = page.CreateImageTexture2D(-3, -2);
    EXPECT_EQ(out.Width(), 4);
    EXPECT_EQ(out.Height(), 3);
    std::vector<Rgba8> pixels(4, Rgba8::White());
    // Four pixels at width 2 make two rows, so of the 5 x 5 rectangle starting at (1, 1) only
    // index 1 * 2 + 1 = 3 lies inside.
    ColorTheStoryDataManager::SetRectanglePixels(pixels, 2, 1, 1, 5, 5, kRed);
    EXPECT_EQ(pixels, (std::vector<Rgba8>{Rgba8::White(), Rgba8::White(), Rgba8::White(), kRed}))
        << "a rectangle reaching outside the array is cut";
    // The last entry has alpha 10, so the search has to go back past it to the red one.
    EXPECT_EQ(ColorTheStoryDataManager::GetLastOpaqueColor(std::vector<Rgba8>{kRed, Rgba8{1, 1, 1, 10}}),
              kRed);
    EXPECT_EQ(ColorTheStoryDataManager::GetLastOpaqueColor(std::vector<Rgba8>{Rgba8{1, 1, 1, 10}}),
              (Rgba8{1, 1, 1, 10}))
        << "none opaque: the first";
}

} // namespace
