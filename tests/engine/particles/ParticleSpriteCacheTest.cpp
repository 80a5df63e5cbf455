/*
 * Checks the cache of scaled and turned sprite copies that particles are drawn from. A request
 * names a sprite, a height in pixels and an angle, and gets an image with premultiplied pixels and
 * one span per row, or an image without a picture when it is refused. The tests cover the size and
 * content of a copy, when two angles share one, what makes the cache drop its copies, and how
 * drawers share a cache.
 */
#include "engine/particles/ParticleSpriteCache.h"

#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {

std::shared_ptr<Sprite> Solid(int width, int height) {
    return Sprite::FromPicture(Picture(width, height, Rgba8{255, 128, 0, 255}));
}

TEST(ParticleSpriteCacheTest, CopiesHaveTheRotatedSizeOnTheUprightPixelGrid) {
    struct Case {
        int spriteW, spriteH, height;
        float degrees;
        int width, outHeight;
    };
    // The width follows the sprite's proportions: 16 x 8 at height 10 gives 20 x 10. A quarter
    // turn swaps the sides, and 540 degrees counts as 180. A turned copy stays even or odd like
    // the upright one, so both centre on the same pixel grid: 7 px at 45 degrees needs 9.9 and
    // gets 11, not 10.
    const Case cases[] = {
        {8, 8, 14, 0, 14, 14},    {16, 8, 10, 0, 20, 10},   {16, 8, 10, 90, 10, 20},
        {16, 8, 10, -90, 10, 20}, {16, 8, 10, 540, 20, 10}, {8, 8, 10, 45, 16, 16}, // 14.1 rounded up to even
        {8, 8, 7, 45, 11, 11},
    };
    for (const Case& c : cases) {
        ParticleSpriteCache cache;
        auto image = cache.Get(*Solid(c.spriteW, c.spriteH), c.height, c.degrees);
        ASSERT_TRUE(image.picture) << c.height << " px at " << c.degrees;
        EXPECT_EQ(image.width, c.width) << c.height << " px at " << c.degrees;
        EXPECT_EQ(image.height, c.outHeight) << c.height << " px at " << c.degrees;
    }
}

TEST(ParticleSpriteCacheTest, UprightCopyIsSolidAndTurnedCopyHasClearCorners) {
    ParticleSpriteCache cache;
    auto sprite = Solid(8, 8);
    auto upright = cache.Get(*sprite, 12, 0);
    ASSERT_TRUE(upright.picture);
    for (int y = 0; y < upright.height; ++y) {
        // A row's span is half open: begin is the first covered pixel and end is one past the
        // last.
        EXPECT_EQ(upright.rows[y].begin, 0);
        EXPECT_EQ(upright.rows[y].end, upright.width);
        for (int x = 0; x < upright.width; ++x) {
            // Premultiplied: the colour of an opaque pixel is unchanged.
            ASSERT_EQ(upright.picture->GetPixel(x, y), (Rgba8{255, 128, 0, 255})) << x << "," << y;
        }
    }
    auto diamond = cache.Get(*sprite, 12, 45);
    ASSERT_TRUE(diamond.picture);
    int w = diamond.width, h = diamond.height;
    EXPECT_EQ(diamond.picture->GetPixel(0, 0).a, 0);
    EXPECT_EQ(diamond.picture->GetPixel(w - 1, h - 1).a, 0);
    EXPECT_EQ(diamond.picture->GetPixel(w / 2, h / 2), (Rgba8{255, 128, 0, 255}));
    EXPECT_GT(diamond.rows[0].begin, 0) << "the top row covers only the diamond's tip";
    EXPECT_LT(diamond.rows[0].end, w);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba8 p = diamond.picture->GetPixel(x, y);
            ASSERT_LE(p.r, p.a) << "premultiplied colour never exceeds its alpha";
            // A span may include clear pixels but must not leave out a visible one, because a
            // drawer that walks just the spans would lose it.
            bool inSpan = x >= diamond.rows[y].begin && x < diamond.rows[y].end;
            ASSERT_TRUE(inSpan || p.a == 0) << x << "," << y;
        }
    }
}

TEST(ParticleSpriteCacheTest, SmallTurnsUseTheUprightCopyOnlyWhereTheyAreInvisible) {
    ParticleSpriteCache cache;
    auto sprite = Solid(8, 8);
    // A 7 px square turned 3 degrees moves its corners by about a quarter pixel.
    EXPECT_EQ(cache.Get(*sprite, 7, 3).picture, cache.Get(*sprite, 7, 0).picture);
    EXPECT_EQ(cache.Get(*sprite, 7, -3).picture, cache.Get(*sprite, 7, 0).picture);
    // At 22 px the same turn moves them by most of a pixel.
    EXPECT_NE(cache.Get(*sprite, 22, 3).picture, cache.Get(*sprite, 22, 0).picture);
    EXPECT_EQ(cache.Get(*sprite, 22, 360).picture, cache.Get(*sprite, 22, 0).picture);
    // A step count divisible by four puts quarter turns exactly on a step. Larger copies need more
    // steps because their corners travel further for the same angle.
    EXPECT_EQ(ParticleSpriteCache::RotationSteps(7, 7) % 4, 0);
    EXPECT_GT(ParticleSpriteCache::RotationSteps(22, 22), ParticleSpriteCache::RotationSteps(7, 7));
}

TEST(ParticleSpriteCacheTest, RefusesBadSizesAndStartsAfreshForAnotherSprite) {
    ParticleSpriteCache cache;
    auto sprite = Solid(8, 8);
    // Four refusals: no height, a height just above the limit, an angle that is not a number, and
    // a sprite without pixels. They yield an image with no picture, so callers test that before
    // drawing.
    EXPECT_FALSE(cache.Get(*sprite, 0, 0).picture);
    EXPECT_FALSE(cache.Get(*sprite, ParticleSpriteCache::kMaxHeight + 1, 0).picture);
    EXPECT_FALSE(cache.Get(*sprite, 10, std::numeric_limits<float>::quiet_NaN()).picture);
    EXPECT_FALSE(cache.Get(*Sprite::FromPicture(Picture()), 10, 0).picture);
    cache.Get(*sprite, 10, 0);
    cache.Get(*sprite, 10, 90);
    EXPECT_EQ(cache.size(), 2u);
    cache.Get(*sprite, 10, 0);
    EXPECT_EQ(cache.size(), 2u) << "made once";
    // Another sprite, or new pixels in the same texture, replace the copies.
    auto other = Sprite::FromPicture(Picture(8, 8, Rgba8{0, 0, 255, 255}));
    // One cache holds copies of one sprite at a time: asking for another drops the two earlier
    // copies, which leaves a size of 1.
    EXPECT_EQ(cache.Get(*other, 10, 0).picture->GetPixel(5, 5), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(cache.size(), 1u);
    // Sprite, height and angle are the same as before, so the cache has to notice the changed
    // pixels by itself; otherwise it would hand out the old blue copy.
    other->texture()->SetPixels(Picture(8, 8, Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(cache.Get(*other, 10, 0).picture->GetPixel(5, 5), (Rgba8{0, 255, 0, 255}));
}

// Every drawer of one picture (any Sprite object naming the same texture rectangle) shares one
// cache; another rectangle of the texture has its own.
TEST(ParticleSpriteCacheTest, DrawersOfOnePictureShareItsCopies) {
    auto sprite = Solid(8, 8);
    // A different Sprite object with the same texture and rectangle. The cache is found by those
    // two and not by the object's address.
    auto again = std::make_shared<Sprite>(sprite->texture(), sprite->rect());
    auto half = std::make_shared<Sprite>(sprite->texture(), SpriteRect{0, 0, 4, 8});
    auto shared = ParticleSpriteCache::Shared(*sprite);
    EXPECT_EQ(ParticleSpriteCache::Shared(*again), shared);
    EXPECT_NE(ParticleSpriteCache::Shared(*half), shared);
    shared->Get(*sprite, 10, 0);
    EXPECT_EQ(ParticleSpriteCache::Shared(*again)->size(), 1u) << "made once for both";
}

// A full cache keeps the copies it handed out (a drawer holds them until its draw is done) and
// makes no more; the trim before the next draw starts afresh.
TEST(ParticleSpriteCacheTest, AFullCacheKeepsItsCopiesUntilTrimmed) {
    // Room for two copies, so heights 10 and 12 fill it and 14 is the first request refused.
    ParticleSpriteCache cache(2);
    auto sprite = Solid(8, 8);
    const ParticleSpriteCache::Image first = cache.Get(*sprite, 10, 0);
    ASSERT_TRUE(first.picture);
    ASSERT_TRUE(cache.Get(*sprite, 12, 0).picture);
    EXPECT_FALSE(cache.Get(*sprite, 14, 0).picture) << "full";
    EXPECT_EQ(cache.Get(*sprite, 10, 0).picture, first.picture) << "a kept copy is still handed out";
    EXPECT_EQ(first.picture->GetPixel(5, 5), (Rgba8{255, 128, 0, 255})) << "and still readable";
    cache.TrimWhenFull();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_TRUE(cache.Get(*sprite, 14, 0).picture);
    // One copy of two is held now, so the same call that emptied the full cache leaves this one
    // alone.
    cache.TrimWhenFull();
    EXPECT_EQ(cache.size(), 1u) << "not full: nothing trimmed";
}

} // namespace
