/*
 * Runs bucket fills on tiny line-art pictures written as rows of text and compares the resulting
 * fill layer with rows of letters. Text rows and Picture coordinates count from the top, while the
 * page's pixel indexes count from the bottom-left, so the helpers and tests convert between the
 * two. LineArt builds the picture for a page; a fill then runs on the page directly, through a
 * FillArea command in a history, or on a bare FloodFillManager, and Rows reads the page's layer
 * back. The later tests add refused indexes, undo and redo, and the loading of saved layers.
 */
#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/coloring/FillArea.h"
#include "activities/coloring/FloodFillManager.h"
#include "activities/coloring/LineArtPixels.h"
#include "activities/commands/CommandManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace marivel::coloring;
using engine::Picture;
using engine::Rgba8;

namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kClear = Rgba8::Transparent();

// A line-art picture drawn as text rows, TOP row first as a picture is: '#' a line, '.' paper.
Picture LineArt(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long.
    Picture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), Rgba8::White());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') {
                picture.SetPixel(x, y, Rgba8::Black());
            }
        }
    }
    // Threshold's pixels are taken as bottom row first. White paper sums to 765, above the line
    // limit of 600, and so becomes transparent, while black stays a line.
    return Picture::FromBottomUp(picture.Width(), picture.Height(), LineArtPixels::Threshold(picture));
}

// The bucket layer as text rows, top row first: 'R' red, 'B' blue, '.' transparent, '?' other.
std::vector<std::string> Rows(const ColorTheStoryDataManager& page) {
    Picture layer = page.FloodFillPicture();
    std::vector<std::string> rows;
    for (int y = 0; y < layer.Height(); ++y) {
        std::string row;
        for (int x = 0; x < layer.Width(); ++x) {
            Rgba8 p = layer.GetPixel(x, y);
            // Colours must match exactly, so a blended or otherwise altered pixel shows as '?' and
            // fails the comparison.
            row += p == kRed ? 'R' : p == kBlue ? 'B' : p == kClear ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

using Rowset = std::vector<std::string>;

// One fill on a fresh page. Both pictures are written top row first and must have the same size,
// since the expected rows are compared with the whole layer.
struct FillCase {
    const char* name;
    Rowset lineArt;
    int x, yFromTop; // the tapped pixel, in picture coordinates
    Rowset expected;
};

class BucketFillCaseTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(BucketFillCaseTest, FillsTheTappedAreaUpToTheLines) {
    const FillCase& c = GetParam();
    ColorTheStoryDataManager page(LineArt(c.lineArt));
    // IndexOf takes y from the bottom, so the row is flipped: in TouchingTheLeftEdge the height is
    // 4 and yFromTop is 3, giving 4 - 1 - 3 = 0, the bottom row.
    const int yFromBottom = page.GetHeight() - 1 - c.yFromTop;
    page.PerformFloodFill(page.IndexOf(c.x, yFromBottom), kRed);
    EXPECT_EQ(Rows(page), c.expected);
}

// Lines stay '.' in the expected rows, because the bucket layer holds the fill alone and not the
// line art. The last argument names each test after its case, so names must be unique and made of
// letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Areas, BucketFillCaseTest,
    ::testing::Values(FillCase{"EnclosedRegion",
                               {".....", ".###.", ".#.#.", ".###.", "....."},
                               2,
                               2,
                               {".....", ".....", "..R..", ".....", "....."}},
                      FillCase{"OutsideAroundTheEnclosure",
                               {".....", ".###.", ".#.#.", ".###.", "....."},
                               0,
                               0,
                               {"RRRRR", "R...R", "R...R", "R...R", "RRRRR"}},
                      // The area touches the right border; it must not wrap to the left edge of the next row.
                      FillCase{"TouchingTheRightEdge",
                               {"..#..", "..#..", "..#..", "..#.."},
                               4,
                               1,
                               {"...RR", "...RR", "...RR", "...RR"}},
                      FillCase{"TouchingTheLeftEdge",
                               {"..#..", "..#..", "..#..", "..#.."},
                               0,
                               3,
                               {"RR...", "RR...", "RR...", "RR..."}},
                      // Bottom-up rows: a fill in the top band stays in the top band of the picture.
                      FillCase{
                          "TopBandOnly", {"...", "###", "...", "..."}, 1, 0, {"RRR", "...", "...", "..."}},
                      FillCase{"DiagonalGapsDoNotLeak", {".#.", "#.#", ".#."}, 1, 1, {"...", ".R.", "..."}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Checks the limit from both sides on the sum of red, green and blue; alpha plays no part. The
// result has two values, black for a line and transparent for paper.
TEST(BucketFillTest, ThresholdKeepsDarkAndTransparentPixelsAsLines) {
    Picture source(4, 1);
    source.SetPixel(0, 0, {200, 200, 200, 255}); // sum 600: a line
    source.SetPixel(1, 0, {201, 200, 200, 255}); // sum 601: paper
    source.SetPixel(2, 0, {10, 10, 10, 0});      // dark but transparent: still a line
    source.SetPixel(3, 0, {255, 255, 255, 0});   // light: paper
    std::vector<Rgba8> pixels = LineArtPixels::Threshold(source);
    EXPECT_EQ(pixels, (std::vector<Rgba8>{Rgba8::Black(), kClear, Rgba8::Black(), kClear}));
    EXPECT_FALSE(LineArtPixels::IsPixelValidFillSpot(pixels, 0));
    EXPECT_TRUE(LineArtPixels::IsPixelValidFillSpot(pixels, 1));
    // Four pixels end at index 3, so 4 and -1 are the nearest indexes outside; both must answer
    // false.
    EXPECT_FALSE(LineArtPixels::IsPixelValidFillSpot(pixels, 4));
    EXPECT_FALSE(LineArtPixels::IsPixelValidFillSpot(pixels, -1));
}

TEST(BucketFillTest, BottomUpIndexZeroIsTheBottomLeftPixel) {
    ColorTheStoryDataManager page(LineArt({"...", "###", "..."}));
    // Index 0 lies in the bottom row, which is the last text row; the line row above it keeps the
    // blue from the top.
    page.PerformFloodFill(0, kBlue);
    EXPECT_EQ(Rows(page), (Rowset{"...", "...", "BBB"}));
}

TEST(BucketFillTest, LinesArePaintedWhenTheFillStartsOnThem) {
    // The page never starts a fill on a line, but the worker fills the tapped pixel's class.
    ColorTheStoryDataManager page(LineArt({"#.#", "#.#"}));
    // The fill spreads over line pixels joined to the tapped one, so the left column turns red.
    // The right column is a line too, but paper separates it from the start.
    page.PerformFloodFill(page.IndexOf(0, 0), kRed);
    EXPECT_EQ(Rows(page), (Rowset{"R..", "R.."}));
}

TEST(BucketFillTest, FillIgnoresColoursAlreadyPainted) {
    ColorTheStoryDataManager page(LineArt({"...", "..."}));
    page.PerformFloodFill(0, kBlue);
    // Index 5 is the top right of this 3 x 2 page (1 * 3 + 2) and is already blue. Earlier paint
    // neither stops the fill nor bounds it.
    page.PerformFloodFill(5, kRed);
    EXPECT_EQ(Rows(page), (Rowset{"RRR", "RRR"}));
}

TEST(BucketFillTest, IndexesOutsideThePictureAreRefused) {
    // Six paper pixels at a width of 3 make a 3 x 2 area with valid indexes 0 to 5, so -1 and 6
    // are the first ones refused on either side.
    FloodFillManager worker(std::make_shared<const std::vector<Rgba8>>(6, kClear), 3);
    std::vector<Rgba8> layer(6, kClear);
    for (auto [pos, message] : {std::pair{-1, "Less than 0!"}, std::pair{6, "Too large index!"}}) {
        try {
            worker.StartFloodFill(layer, pos, kRed);
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the loop
            // still tries the other index.
            ADD_FAILURE() << pos;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_FALSE(worker.IsFilling()) << "the layer is not referenced after a refused fill";
    }
    EXPECT_EQ(layer, std::vector<Rgba8>(6, kClear));

    // Through the history: the refused fill is no undo step and raises no event.
    ColorTheStoryDataManager page(LineArt({"..", ".."}));
    marivel::commands::CommandManager history;
    int events = 0;
    page.EventUpdateFloodFill.Subscribe([&](const auto&, auto) { ++events; });
    // A 2 x 2 page ends at index 3. The exception must pass through AddAndRunCommand to the
    // caller.
    EXPECT_THROW(history.AddAndRunCommand(std::make_shared<FillArea>(page, 99, kRed)), std::out_of_range);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Rows(page), (Rowset{"..", ".."}));
}

TEST(BucketFillTest, FillAreaUndoesToThePreviousColourOfTheArea) {
    ColorTheStoryDataManager page(LineArt({"..#..", "..#.."}));
    marivel::commands::CommandManager history;
    int events = 0;
    page.EventUpdateFloodFill.Subscribe([&](const auto&, auto) { ++events; });
    const int left = page.IndexOf(0, 0);

    history.AddAndRunCommand(std::make_shared<FillArea>(page, left, kRed));
    history.AddAndRunCommand(std::make_shared<FillArea>(page, left, kBlue));
    history.AddAndRunCommand(std::make_shared<FillArea>(page, left, kBlue)); // same colour: still a step
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(Rows(page), (Rowset{"BB...", "BB..."}));

    // Takes back the blue-over-blue step, so the rows look the same as before.
    history.Undo();
    EXPECT_EQ(Rows(page), (Rowset{"BB...", "BB..."}));
    history.Undo();
    EXPECT_EQ(Rows(page), (Rowset{"RR...", "RR..."}));
    history.Undo();
    EXPECT_EQ(Rows(page), (Rowset{".....", "....."})) << "transparent again after the first fill is undone";
    // Redo starts with the command undone last, which is the first red fill, not the blue one.
    history.Redo();
    EXPECT_EQ(Rows(page), (Rowset{"RR...", "RR..."}));
}

TEST(BucketFillTest, SavedLayersOfAnotherSizeAreRefused) {
    ColorTheStoryDataManager page(LineArt({"...", "..."}));
    // The first picture is 2 x 2 and the page 3 x 2. The second one fits, yet the pair is refused
    // as a whole and its red does not reach the fill layer.
    EXPECT_FALSE(page.Deserialize(Picture(2, 2, kRed), Picture(3, 2, kRed)));
    EXPECT_EQ(Rows(page), (Rowset{"...", "..."}));
    Picture fill(3, 2);
    fill.SetPixel(0, 0, kBlue); // top-left
    int paintEvents = 0, fillEvents = 0;
    page.EventUpdatePaint.Subscribe([&](const auto&, auto) { ++paintEvents; });
    page.EventUpdateFloodFill.Subscribe([&](const auto&, auto) { ++fillEvents; });
    EXPECT_TRUE(page.Deserialize(Picture(3, 2), fill));
    EXPECT_EQ(Rows(page), (Rowset{"B..", "..."}));
    // Row 1 from the bottom, column 0, at a width of 3: 1 * 3 + 0 = 3.
    EXPECT_EQ(page.GetFloodFillPixels()[3], kBlue) << "top-left is the first pixel of the top row bottom-up";
    EXPECT_EQ(paintEvents, 1);
    EXPECT_EQ(fillEvents, 1);
}

} // namespace
