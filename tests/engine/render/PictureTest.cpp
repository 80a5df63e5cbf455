#include "engine/render/Picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Picture;
using engine::ResizeFilter;
using engine::Rgba8;

namespace {

// A picture whose every pixel encodes its own top-down position, so any
// misplaced row or column shows up as a wrong value.
Picture Numbered(int w, int h) {
    Picture picture(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            picture.SetPixel(x, y, Rgba8{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
        }
    }
    return picture;
}

} // namespace

TEST(Picture, CreateFillsAndBoundsAreSafe) {
    Picture picture(3, 2, Rgba8{1, 2, 3, 4});
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.GetPixel(2, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(picture.GetPixel(3, 0), Rgba8::Transparent());
    EXPECT_EQ(picture.GetPixel(-1, 0), Rgba8::Transparent());
    picture.SetPixel(5, 5, Rgba8::White()); // ignored
    EXPECT_TRUE(Picture(-4, 3).Empty());
}

TEST(Picture, BottomUpConversionReversesRowsOnly) {
    // Bottom-up index = x + y * w with y from the bottom: index 0 is the bottom-left pixel.
    const int w = 3;
    const int h = 2;
    std::vector<Rgba8> bottomUp(w * h);
    for (int i = 0; i < w * h; ++i) {
        bottomUp[i] = Rgba8{static_cast<uint8_t>(i), 0, 0, 255};
    }
    const Picture picture = Picture::FromBottomUp(w, h, bottomUp);
    EXPECT_EQ(picture.GetPixel(0, 1).r, 0); // bottom-left
    EXPECT_EQ(picture.GetPixel(2, 1).r, 2); // bottom-right
    EXPECT_EQ(picture.GetPixel(0, 0).r, 3); // top-left
    EXPECT_EQ(picture.ToBottomUp(), bottomUp);
    EXPECT_TRUE(Picture::FromBottomUp(w, h, std::span(bottomUp).first(5)).Empty());

    Picture flipped = picture;
    flipped.FlipVertically();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(flipped.GetPixel(x, y), picture.GetPixel(x, h - 1 - y));
        }
    }
}

TEST(Picture, CopyRegionPlacesAndClips) {
    const Picture source = Numbered(6, 5);
    Picture target(4, 4, Rgba8::White());
    target.CopyRegion(source, 2, 1, 3, 2, 1, 1);
    EXPECT_EQ(target.GetPixel(0, 0), Rgba8::White());
    EXPECT_EQ(target.GetPixel(1, 1), source.GetPixel(2, 1));
    EXPECT_EQ(target.GetPixel(3, 2), source.GetPixel(4, 2));
    EXPECT_EQ(target.GetPixel(1, 3), Rgba8::White());

    // A region hanging over every edge copies only what overlaps.
    Picture clipped(4, 4, Rgba8::White());
    // Source pixel (sx, sy) lands on (sx + 1, sy - 1).
    clipped.CopyRegion(source, -2, 1, 20, 20, -1, 0);
    EXPECT_EQ(clipped.GetPixel(1, 0), source.GetPixel(0, 1));
    EXPECT_EQ(clipped.GetPixel(3, 3), source.GetPixel(2, 4));
    EXPECT_EQ(clipped.GetPixel(0, 0), Rgba8::White());
    EXPECT_EQ(clipped.GetPixel(0, 3), Rgba8::White());
    clipped.CopyRegion(source, 0, 0, 3, 3, 10, 10); // entirely outside: nothing happens

    // Copying within one picture over an overlapping area moves the block intact.
    Picture self = Numbered(4, 4);
    const Picture before = self;
    self.CopyRegion(self, 0, 0, 4, 3, 0, 1);
    for (int y = 1; y < 4; ++y) {
        EXPECT_EQ(self.GetPixel(2, y), before.GetPixel(2, y - 1));
    }
}

TEST(Picture, ResizeNearestAndBilinear) {
    Picture checker(2, 2);
    checker.SetPixel(0, 0, Rgba8::Black());
    checker.SetPixel(1, 0, Rgba8::White());
    checker.SetPixel(0, 1, Rgba8::White());
    checker.SetPixel(1, 1, Rgba8::Black());

    const Picture nearest = checker.Resized(4, 4, ResizeFilter::Nearest);
    EXPECT_EQ(nearest.GetPixel(1, 1), Rgba8::Black());
    EXPECT_EQ(nearest.GetPixel(2, 1), Rgba8::White());
    EXPECT_EQ(nearest.GetPixel(3, 3), Rgba8::Black());

    // Halving a 2x2 checker with bilinear gives the average grey.
    const Picture one = checker.Resized(1, 1, ResizeFilter::Bilinear);
    EXPECT_NEAR(one.GetPixel(0, 0).r, 128, 1);
    EXPECT_EQ(one.GetPixel(0, 0).a, 255);

    // A transparent neighbour does not darken an opaque colour.
    Picture edge(2, 1);
    edge.SetPixel(0, 0, Rgba8{255, 0, 0, 255});
    const Picture blended = edge.Resized(1, 1, ResizeFilter::Bilinear);
    EXPECT_EQ(blended.GetPixel(0, 0).r, 255);
    EXPECT_NEAR(blended.GetPixel(0, 0).a, 128, 1);
}

TEST(Picture, SurfaceRoundTripKeepsBytesAndConvertsFormats) {
    const Picture picture = Numbered(5, 3);
    engine::SurfacePtr surface = picture.ToSurface();
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(Picture::FromSurface(surface.get()), picture);

    engine::SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(argb);
    EXPECT_EQ(Picture::FromSurface(argb.get()), picture);
    EXPECT_TRUE(Picture::FromSurface(nullptr).Empty());
    EXPECT_FALSE(Picture().ToSurface());
}

TEST(Picture, BlendOverMixesStraightAlpha) {
    Picture base(2, 1, Rgba8{0, 0, 255, 255});
    Picture top(2, 1, Rgba8{255, 0, 0, 128});
    top.SetPixel(1, 0, Rgba8::Transparent());
    base.BlendOver(top, 0, 0);
    EXPECT_NEAR(base.GetPixel(0, 0).r, 128, 1);
    EXPECT_NEAR(base.GetPixel(0, 0).b, 127, 1);
    EXPECT_EQ(base.GetPixel(0, 0).a, 255);
    EXPECT_EQ(base.GetPixel(1, 0), (Rgba8{0, 0, 255, 255}));
}
