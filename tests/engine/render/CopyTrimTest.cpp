// Trimming a copy to the target: copies that cannot show are dropped, scaled
// copies that stick out keep their scale and still cover every target pixel
// they covered, and the pixels drawn are the ones an untrimmed copy gives.
#include "engine/render/CopyTrim.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using engine::Picture;
using engine::Renderer;
using engine::Rgba8;
using engine::TexturedCopy;
using engine::TrimCopy;

namespace {

struct DropCase {
    std::string name;
    TexturedCopy copy;
    bool kept;
};

class CopyTrimDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(CopyTrimDrop, DropsOnlyCopiesThatCannotTouchTheTarget) {
    EXPECT_EQ(TrimCopy(GetParam().copy, 100, 50).has_value(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyTrimDrop,
    ::testing::Values(DropCase{"Inside", {0, 0, 4, 4, 10, 10, 40, 20}, true},
                      DropCase{"RightOfTheTarget", {0, 0, 4, 4, 100, 10, 40, 20}, false},
                      DropCase{"BelowTheTarget", {0, 0, 4, 4, 10, 50, 40, 20}, false},
                      DropCase{"LeftOfTheTarget", {0, 0, 4, 4, -42, 10, 40, 20}, false},
                      DropCase{"AboveTheTarget", {0, 0, 4, 4, 10, -30, 40, 20}, false},
                      // Truncation could still bring these onto the first pixel.
                      DropCase{"EndsJustLeftOfTheTarget", {0, 0, 4, 4, -40.5f, 10, 40, 20}, true},
                      DropCase{"StartsJustBeforeTheRightEdge", {0, 0, 4, 4, 99.5f, 10, 40, 20}, true},
                      DropCase{"FarOutAtItsOwnSize", {0, 0, 40, 20, 5000, 10, 40, 20}, false}),
    [](const auto& info) { return info.param.name; });

TEST(CopyTrim, CopiesThatFitOrAreAtTheirOwnSizeStayAsTheyAre) {
    for (TexturedCopy copy :
         {TexturedCopy{0, 0, 4, 4, 10, 10, 40, 20}, TexturedCopy{2, 3, 40, 20, -10, -5, 40, 20},
          TexturedCopy{0, 0, 40, 20, 90, 40, 40, 20}}) {
        auto trimmed = TrimCopy(copy, 100, 50);
        ASSERT_TRUE(trimmed);
        EXPECT_EQ(trimmed->srcX, copy.srcX);
        EXPECT_EQ(trimmed->srcW, copy.srcW);
        EXPECT_FLOAT_EQ(trimmed->dstX, copy.dstX);
        EXPECT_FLOAT_EQ(trimmed->dstW, copy.dstW);
        EXPECT_FLOAT_EQ(trimmed->dstH, copy.dstH);
    }
}

struct TrimCase {
    std::string name;
    TexturedCopy copy;
    int width, height;
};

class CopyTrimScaled : public ::testing::TestWithParam<TrimCase> {};

// The trimmed copy keeps the scale, lies within the original's source and
// destination, covers the part of the original that shows, and sticks out by
// at most two source pixels on a side.
TEST_P(CopyTrimScaled, KeepsTheScaleAndCoversWhatShows) {
    const auto& [name, copy, width, height] = GetParam();
    auto trimmed = TrimCopy(copy, width, height);
    ASSERT_TRUE(trimmed);
    const float scaleX = copy.dstW / copy.srcW, scaleY = copy.dstH / copy.srcH;
    EXPECT_NEAR(trimmed->dstW / trimmed->srcW, scaleX, 1e-3);
    EXPECT_NEAR(trimmed->dstH / trimmed->srcH, scaleY, 1e-3);
    EXPECT_GE(trimmed->srcX, copy.srcX);
    EXPECT_LE(trimmed->srcX + trimmed->srcW, copy.srcX + copy.srcW);
    EXPECT_GE(trimmed->srcY, copy.srcY);
    EXPECT_LE(trimmed->srcY + trimmed->srcH, copy.srcY + copy.srcH);
    // A kept source pixel lands where it did.
    EXPECT_NEAR(trimmed->dstX, copy.dstX + (trimmed->srcX - copy.srcX) * scaleX, 1e-2);
    EXPECT_NEAR(trimmed->dstY, copy.dstY + (trimmed->srcY - copy.srcY) * scaleY, 1e-2);
    // Covers what shows ...
    EXPECT_LE(trimmed->dstX, std::max(copy.dstX, 0.0f));
    EXPECT_GE(trimmed->dstX + trimmed->dstW, std::min(copy.dstX + copy.dstW, float(width)));
    EXPECT_LE(trimmed->dstY, std::max(copy.dstY, 0.0f));
    EXPECT_GE(trimmed->dstY + trimmed->dstH, std::min(copy.dstY + copy.dstH, float(height)));
    // ... and little more.
    EXPECT_GE(trimmed->dstX, -2 * scaleX - 1e-3f);
    EXPECT_LE(trimmed->dstX + trimmed->dstW, width + 2 * scaleX + 1e-3f);
    EXPECT_GE(trimmed->dstY, -2 * scaleY - 1e-3f);
    EXPECT_LE(trimmed->dstY + trimmed->dstH, height + 2 * scaleY + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyTrimScaled,
    ::testing::Values(
        // A map's ground strip, far wider than the screen.
        TrimCase{"WideStrip", {0, 0, 256, 128, 0, 432, 12640, 648}, 2340, 1080},
        TrimCase{"StripScrolledLeft", {0, 0, 256, 128, -5000.25f, 432, 12640, 648}, 2340, 1080},
        TrimCase{"OutOnEverySide", {3, 5, 20, 10, -100, -30, 200, 100}, 50, 40},
        TrimCase{"RegionOfAnAtlas", {10, 0, 20, 4, -100, 0, 200, 40}, 50, 40},
        TrimCase{"FractionalScale", {0, 0, 7, 3, -33.3f, -1.5f, 101.1f, 20}, 50, 10},
        TrimCase{"ShrunkAndOut", {0, 0, 400, 200, -60, 0, 100, 50}, 50, 50}),
    [](const auto& info) { return info.param.name; });

TEST(CopyTrim, KnownCutOfAnAtlasRegion) {
    // Scale 10: target columns 0..49 show source columns 10..14 of the region
    // (19..23 of the texture); one more on each side is kept.
    auto trimmed = TrimCopy({10, 0, 20, 4, -100, 0, 200, 40}, 50, 40);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->srcX, 19);
    EXPECT_EQ(trimmed->srcW, 7);
    EXPECT_FLOAT_EQ(trimmed->dstX, -10);
    EXPECT_FLOAT_EQ(trimmed->dstW, 70);
    EXPECT_EQ(trimmed->srcY, 0);
    EXPECT_EQ(trimmed->srcH, 4);
}

// Eight columns of different colours, scaled five times and drawn sticking out
// of a 16 x 8 target on both sides, give the same pixels as the same copy drawn
// whole on a wider target.
TEST(CopyTrim, TrimmedDrawShowsTheSamePixelsAsAWholeOne) {
    Picture stripes(8, 2);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 2; ++y) {
            stripes.SetPixel(x, y,
                             Rgba8{static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(200 - 20 * x),
                                   static_cast<std::uint8_t>(y * 100), 255});
        }
    }
    constexpr int kShift = 24;
    auto small = Renderer::CreateSoftware(16, 8);
    auto wide = Renderer::CreateSoftware(16 + 2 * kShift, 14);
    ASSERT_TRUE(small && wide);
    for (Renderer* target : {small.get(), wide.get()}) {
        target->Clear(Rgba8{0, 0, 0, 255});
    }
    SDL_Texture* inSmall = small->CreateTexture(stripes);
    SDL_Texture* inWide = wide->CreateTexture(stripes);
    small->DrawRect(inSmall, nullptr, -13, -3, 40, 10, Rgba8::White());
    wide->DrawRect(inWide, nullptr, -13 + kShift, -3 + 3, 40, 10, Rgba8::White());
    const Picture got = small->ReadPixels();
    const Picture want = wide->ReadPixels();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(got.GetPixel(x, y), want.GetPixel(x + kShift, y + 3)) << x << "," << y;
        }
    }
    SDL_DestroyTexture(inSmall);
    SDL_DestroyTexture(inWide);
}

} // namespace
