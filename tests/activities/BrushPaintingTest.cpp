/*
 * Checks the brush's pixel output on tiny canvases, where each expected picture can be written out
 * as text, and then its undo history. Strokes change the canvas's working layer directly; a Paint
 * command commits a snapshot of that layer to the page, and the page's update event writes the
 * committed pixels back to the canvas. Undo and redo reach the canvas only through that event, so
 * the subscription must come before the first command.
 */
#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/coloring/Paint.h"
#include "activities/coloring/PaintbrushCanvas.h"
#include "activities/commands/CommandManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marivel::coloring;
using engine::Rgba8;

namespace {

// Rows compares for exact equality, so a pixel of a slightly different colour would show as '.'.
constexpr Rgba8 kInk{20, 120, 40, 255};

// The canvas as text rows, TOP row first: '#' painted, '.' not.
std::vector<std::string> Rows(const PaintbrushCanvas& canvas) {
    std::vector<std::string> rows;
    // Pixels are stored row by row from the bottom, at index x + y * width, so y counts down to
    // put the top row first.
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < canvas.Width(); ++x) {
            row += canvas.GetPaintedArea()[static_cast<size_t>(x + y * canvas.Width())] == kInk ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

using Rowset = std::vector<std::string>;

TEST(BrushPaintingTest, RadiusZeroPaintsTheCentreOnly) {
    PaintbrushCanvas canvas(3, 3);
    canvas.DrawCircle(1, 1, 0, kInk);
    EXPECT_EQ(Rows(canvas), (Rowset{"...", ".#.", "..."}));
}

TEST(BrushPaintingTest, DiscOfRadiusTwoFollowsTheTruncatedRings) {
    PaintbrushCanvas canvas(5, 5);
    canvas.DrawCircle(2, 2, 2, kInk);
    // Truncation toward zero pulls every sample but the one at exactly 0 degrees inside the full
    // radius, so only the right-hand tip reaches it.
    EXPECT_EQ(Rows(canvas), (Rowset{".....", ".###.", ".####", ".###.", "....."}));
}

TEST(BrushPaintingTest, StrokeNearTheBorderIsCutNotWrapped) {
    PaintbrushCanvas canvas(6, 3);
    // The disc reaches past column 5. Without the cut, x = 6 on row 0 would be index 6, which is
    // column 0 of row 1.
    canvas.Input(BrushPoint{5.0f, 1.0f}, 5, 1, kInk, 2);
    // The samples right of the border are skipped; nothing reaches the left edge of a row.
    EXPECT_EQ(Rows(canvas), (Rowset{"....##", "....##", "....##"}));
}

TEST(BrushPaintingTest, FirstStepOfAStrokePaintsOnlyTheDisc) {
    PaintbrushCanvas withPrevious(7, 7);
    // The previous point equals the current one, so the step has no length and no band may be
    // added to the disc.
    withPrevious.Input(BrushPoint{3.0f, 3.0f}, 3, 3, kInk, 1);
    PaintbrushCanvas discOnly(7, 7);
    discOnly.DrawCircle(3, 3, 1, kInk);
    EXPECT_EQ(withPrevious.GetPaintedArea(), discOnly.GetPaintedArea());
}

TEST(BrushPaintingTest, StepSweepsABandBetweenSamples) {
    PaintbrushCanvas canvas(8, 3);
    canvas.Input(BrushPoint{1.0f, 1.0f}, 6, 1, kInk, 0);
    EXPECT_EQ(Rows(canvas), (Rowset{"........", ".######.", "........"}));
    PaintbrushCanvas wide(8, 5);
    wide.Input(BrushPoint{1.0f, 2.0f}, 6, 2, kInk, 1);
    // With radius 1 around y = 2 the band covers y = 1 to 3. Text rows 1 and 3 are its outer
    // edges, at y = 3 and y = 1.
    EXPECT_EQ(Rows(wide)[1].substr(1, 5), "#####") << "the band is 2r + 1 pixels wide";
    EXPECT_EQ(Rows(wide)[3].substr(1, 5), "#####");
}

TEST(BrushPaintingTest, UndoOfAStrokeRestoresTheLayerExactly) {
    engine::Picture lineArt(4, 2);
    ColorTheStoryDataManager page(lineArt);
    PaintbrushCanvas canvas(page.GetWidth(), page.GetHeight());
    page.EventUpdatePaint.Subscribe(
        [&](const auto& pixels, auto rect) { canvas.UpdateTexture(pixels, rect); });
    marivel::commands::CommandManager history;

    canvas.DrawCircle(0, 0, 0, kInk);
    history.AddAndRunCommand(std::make_shared<Paint>(page, canvas.GetPaintedArea()));
    // This is a copy, so later commands cannot change the state it is compared with.
    const auto afterFirst = page.GetPaintPixels();

    canvas.DrawCircle(3, 1, 0, kInk);
    history.AddAndRunCommand(std::make_shared<Paint>(page, canvas.GetPaintedArea()));
    history.Undo();
    EXPECT_EQ(canvas.GetPaintedArea(), afterFirst) << "the working layer follows the committed state";
    history.Undo();
    // The 4 by 2 page has 8 pixels, all transparent before the first command.
    EXPECT_EQ(canvas.GetPaintedArea(), std::vector<Rgba8>(8, Rgba8::Transparent()));
    history.Redo();
    history.Redo();
    EXPECT_EQ(Rows(canvas), (Rowset{"...#", "#..."}));
}

} // namespace
