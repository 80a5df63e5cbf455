// The software renderer's pixels: opaque draws take plain copies, everything
// else blends, and the target reads back in RGBA order.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using engine::Picture;
using engine::Renderer;
using engine::Rgba8;

namespace {

constexpr Rgba8 kBackground{10, 200, 30, 255};

// Straight-alpha "over" of a tinted source pixel on an opaque background.
Rgba8 Over(Rgba8 source, Rgba8 tint, Rgba8 background) {
    auto mul = [](int a, int b) { return a * b / 255; };
    const int a = mul(source.a, tint.a);
    auto channel = [&](int s, int t, int d) { return mul(mul(s, t), a) + mul(255 - a, d); };
    return {static_cast<std::uint8_t>(channel(source.r, tint.r, background.r)),
            static_cast<std::uint8_t>(channel(source.g, tint.g, background.g)),
            static_cast<std::uint8_t>(channel(source.b, tint.b, background.b)), 255};
}

// Blend loops of SDL round differently by one step; a draw that skipped the
// blend would miss by far more.
void ExpectNear(Rgba8 actual, Rgba8 expected, int tolerance, const std::string& where) {
    for (auto [a, e] : {std::pair{actual.r, expected.r},
                        {actual.g, expected.g},
                        {actual.b, expected.b},
                        {actual.a, expected.a}}) {
        EXPECT_LE(std::abs(a - e), tolerance)
            << where << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
            << int(actual.a) << " want " << int(expected.r) << "," << int(expected.g) << ","
            << int(expected.b) << "," << int(expected.a);
    }
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = Renderer::CreateSoftware(16, 16);
        ASSERT_NE(renderer_, nullptr);
        renderer_->Clear(kBackground);
    }
    Rgba8 At(int x, int y) const { return renderer_->ReadPixels().GetPixel(x, y); }

    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, ReadsBackInRgbaOrder) {
    Picture blue(1, 1, Rgba8{0, 0, 255, 255});
    SDL_Texture* texture = renderer_->CreateTexture(blue);
    renderer_->DrawRect(nullptr, nullptr, 0, 0, 2, 2, {255, 0, 0, 255});
    renderer_->DrawRect(texture, nullptr, 4, 0, 2, 2, Rgba8::White());
    EXPECT_EQ(At(1, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(5, 1), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(8, 1), kBackground);
}

// Each case scales a 4x4 picture, opaque or with a translucent left half,
// into 8x8 pixels with a tint; every pixel must be the tinted source over the
// background, exactly when nothing is translucent.
struct TextureCase {
    const char* name;
    bool translucentHalf;
    Rgba8 tint;
};

class RendererTextureTest : public RendererTest, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(RendererTextureTest, DrawsTheTintedPictureOverTheBackground) {
    const TextureCase& c = GetParam();
    Picture picture(4, 4, Rgba8{200, 100, 50, 255});
    if (c.translucentHalf) {
        for (int y = 0; y < 4; ++y) {
            picture.SetPixel(0, y, {200, 100, 50, 96});
            picture.SetPixel(1, y, {200, 100, 50, 0});
        }
    }
    SDL_Texture* texture = renderer_->CreateTexture(picture);
    renderer_->DrawRect(texture, nullptr, 4, 4, 8, 8, c.tint);
    const Picture shot = renderer_->ReadPixels();
    const bool opaque = !c.translucentHalf && c.tint.a == 255;
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) {
            const Rgba8 source = picture.GetPixel((x - 4) / 2, (y - 4) / 2);
            ExpectNear(shot.GetPixel(x, y), Over(source, c.tint, kBackground), opaque ? 0 : 1,
                       std::string(c.name) + " at " + std::to_string(x) + "," + std::to_string(y));
        }
    }
    EXPECT_EQ(shot.GetPixel(3, 3), kBackground);
    EXPECT_EQ(shot.GetPixel(12, 12), kBackground);
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererTextureTest,
                         ::testing::Values(TextureCase{"OpaqueUntinted", false, Rgba8::White()},
                                           TextureCase{"OpaqueTinted", false, {128, 255, 64, 255}},
                                           TextureCase{"OpaqueFaded", false, {255, 255, 255, 128}},
                                           TextureCase{"TranslucentUntinted", true, Rgba8::White()},
                                           TextureCase{"TranslucentTintedFaded", true, {64, 128, 255, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An opaque fill is a copy; translucent fills and later triangles still blend.
TEST_F(RendererTest, OpaqueFillsLeaveLaterDrawsBlended) {
    renderer_->DrawRect(nullptr, nullptr, 0, 0, 4, 4, {250, 20, 40, 255});
    renderer_->DrawRect(nullptr, nullptr, 4, 0, 4, 4, {250, 20, 40, 100});
    const SDL_Color half{0, 0, 255, 128};
    const std::vector<SDL_Vertex> vertices{
        {{8, 0}, half, {0, 0}}, {{16, 0}, half, {0, 0}}, {{16, 8}, half, {0, 0}}, {{8, 8}, half, {0, 0}}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    renderer_->DrawTriangles(nullptr, vertices, indices);
    EXPECT_EQ(At(1, 1), (Rgba8{250, 20, 40, 255}));
    ExpectNear(At(5, 1), Over({250, 20, 40, 100}, Rgba8::White(), kBackground), 1, "translucent fill");
    ExpectNear(At(12, 4), Over({0, 0, 255, 128}, Rgba8::White(), kBackground), 1, "translucent triangles");
}

// The same opaque texture drawn as a copy first and then as faded triangles:
// the triangles must blend.
TEST_F(RendererTest, OpaqueTextureTrianglesStillBlend) {
    Picture red(2, 2, Rgba8{255, 0, 0, 255});
    SDL_Texture* texture = renderer_->CreateTexture(red);
    renderer_->DrawRect(texture, nullptr, 0, 0, 4, 4, Rgba8::White());
    const SDL_Color faded{255, 255, 255, 128};
    const std::vector<SDL_Vertex> vertices{
        {{8, 0}, faded, {0, 0}}, {{16, 0}, faded, {1, 0}}, {{16, 8}, faded, {1, 1}}, {{8, 8}, faded, {0, 1}}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    renderer_->DrawTriangles(texture, vertices, indices);
    EXPECT_EQ(At(1, 1), (Rgba8{255, 0, 0, 255}));
    ExpectNear(At(12, 4), Over({255, 0, 0, 255}, {255, 255, 255, 128}, kBackground), 1, "faded triangles");
}

// A 5x3 picture of distinct pixels, translucent or not, so that any other sampling shows.
Picture Patterned(bool translucent) {
    Picture picture(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const auto a = static_cast<std::uint8_t>(translucent ? 40 + 50 * x : 255);
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(120 * y), 90, a});
        }
    }
    return picture;
}

// A scaled draw repeated at one size is served from a copy scaled once. Its pixels must be those
// of the direct scaled draw (within the one step by which SDL's scaled and unscaled blend loops
// round apart; the target's alpha is not compared, it is not seen), tinted, faded, shrunk or partly
// off the target; under a clip, those of the unclipped draw inside the clip: a clip decides where
// the picture shows, never which of its pixels lands where.
struct ScaledCase {
    const char* name;
    bool translucent;
    Rgba8 tint;
    float x, y, w, h;
    std::optional<engine::PixelRect> clip;
};

class RendererScaledCopyTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(RendererScaledCopyTest, TheSecondDrawAtASizeShowsTheSamePixels) {
    const ScaledCase& c = GetParam();
    auto renderer = Renderer::CreateSoftware(24, 16);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = renderer->CreateTexture(Patterned(c.translucent));
    auto draw = [&](std::optional<engine::PixelRect> clip) {
        renderer->Clear(kBackground);
        renderer->SetClip(clip);
        renderer->DrawRect(texture, nullptr, c.x, c.y, c.w, c.h, c.tint);
        renderer->SetClip(std::nullopt);
        return renderer->ReadPixels();
    };
    const Picture direct = draw(std::nullopt);
    EXPECT_EQ(renderer->ScaledCopyCount(), 0u) << "a size met once is drawn directly";
    const Picture copied = draw(c.clip);
    EXPECT_EQ(renderer->ScaledCopyCount(), 1u);
    for (int y = 0; y < direct.Height(); ++y) {
        for (int x = 0; x < direct.Width(); ++x) {
            const bool inside = !c.clip || (x >= c.clip->x && x < c.clip->x + c.clip->w && y >= c.clip->y &&
                                            y < c.clip->y + c.clip->h);
            Rgba8 want = inside ? direct.GetPixel(x, y) : kBackground;
            Rgba8 got = copied.GetPixel(x, y);
            want.a = got.a = 255;
            ExpectNear(got, want, 1,
                       std::string(c.name) + " at " + std::to_string(x) + "," + std::to_string(y));
        }
    }
    EXPECT_NE(direct.GetPixel(static_cast<int>(c.x + c.w / 2), static_cast<int>(c.y + c.h / 2)), kBackground);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererScaledCopyTest,
    ::testing::Values(
        ScaledCase{"OpaqueEnlarged", false, Rgba8::White(), 2, 1, 13, 7, std::nullopt},
        ScaledCase{"TranslucentEnlarged", true, Rgba8::White(), 2, 1, 13, 7, std::nullopt},
        ScaledCase{"TintedFaded", false, {200, 255, 100, 150}, 3.6f, 2.2f, 17.7f, 9.9f, std::nullopt},
        ScaledCase{"Shrunk", true, Rgba8::White(), 1, 1, 3, 2, std::nullopt},
        ScaledCase{"Clipped", true, Rgba8::White(), 2, 1, 19, 11, engine::PixelRect{5, 3, 9, 6}},
        ScaledCase{"PartlyOffTheTarget", true, Rgba8::White(), -4, 9, 21, 11, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, DrawsWhollyOutsideTheClipOrTheTargetAreSkipped) {
    SDL_Texture* texture = renderer_->CreateTexture(Picture(2, 2, Rgba8{255, 0, 0, 255}));
    renderer_->SetClip(engine::PixelRect{0, 0, 8, 8});
    renderer_->DrawRect(texture, nullptr, 8, 0, 4, 4, Rgba8::White()); // touches the clip's edge only
    renderer_->DrawRect(nullptr, nullptr, 0, 8, 4, 4, Rgba8::White());
    renderer_->SetClip(std::nullopt);
    renderer_->DrawRect(texture, nullptr, 16, 0, 4, 4, Rgba8::White()); // right of the target
    const std::vector<SDL_Vertex> above{{{0, -9}, {0, 0, 255, 255}, {0, 0}},
                                        {{9, -9}, {0, 0, 255, 255}, {0, 0}},
                                        {{0, -1}, {0, 0, 255, 255}, {0, 0}}};
    renderer_->DrawTriangles(nullptr, above, {});
    EXPECT_EQ(renderer_->SkippedDraws(), 4u);
    EXPECT_EQ(renderer_->DrawCalls(), 0u);
    renderer_->DrawRect(texture, nullptr, 15, 15, 4, 4, Rgba8::White()); // one pixel on the target
    EXPECT_EQ(renderer_->DrawCalls(), 1u);
    EXPECT_EQ(At(15, 15), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(9, 1), kBackground);
}

// A texture's changed pixels reach its scaled copies, and an opaque texture that gains see-through
// pixels is blended from then on.
TEST_F(RendererTest, ChangedPixelsReachScaledCopiesAndEndTheOpaqueCopy) {
    engine::Texture texture(Picture(2, 2, Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(texture.IsOpaque({0, 0, 2, 2}));
    auto drawScaled = [&] {
        renderer_->Clear(kBackground);
        renderer_->DrawRect(texture.Native(*renderer_), nullptr, 0, 0, 8, 8, Rgba8::White());
        return renderer_->ReadPixels();
    };
    drawScaled();
    EXPECT_EQ(drawScaled().GetPixel(6, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(renderer_->ScaledCopyCount(), 1u);
    // Bottom-up rows: pixel (1, 1) of the layer is the picture's top-right pixel.
    std::vector<Rgba8> layer(4, Rgba8{255, 0, 0, 255});
    layer[3] = Rgba8::Transparent();
    texture.SetBottomUpRect(layer, 1, 1, 1, 1);
    EXPECT_FALSE(texture.IsOpaque({0, 0, 2, 2}));
    EXPECT_TRUE(texture.IsOpaque({0, 1, 2, 1})) << "the bottom row stays opaque";
    const Picture shot = drawScaled();
    EXPECT_EQ(shot.GetPixel(6, 1), kBackground) << "the see-through pixel shows the background";
    EXPECT_EQ(shot.GetPixel(1, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(shot.GetPixel(6, 6), (Rgba8{255, 0, 0, 255}));
}

} // namespace

namespace {

// Translucent flat fills and stretched one-colour textures, which the software target blends
// itself, against SDL's own fill and scaled copy on a second target with the same noisy
// background: the same pixels, byte for byte, wherever the target takes the short way.
class DirectBlendTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        ours_ = Renderer::CreateSoftware(kSize, kSize);
        sdl_ = Renderer::CreateSoftware(kSize, kSize);
        ASSERT_TRUE(ours_ && sdl_);
    }
    // The same pseudo-random background on both targets (alpha varies too).
    void Noise(unsigned seed) {
        Picture background(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                seed = seed * 1103515245u + 12345u;
                background.SetPixel(
                    x, y,
                    {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                     static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 4)});
            }
        }
        for (Renderer* r : {ours_.get(), sdl_.get()}) {
            SDL_Texture* t = r->CreateTexture(background);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r->Native(), t, nullptr, nullptr);
            SDL_RenderFlush(r->Native());
            SDL_DestroyTexture(t);
        }
    }
    void ExpectSamePixels(const std::string& where) {
        SDL_RenderFlush(sdl_->Native());
        Picture a = ours_->ReadPixels(), b = sdl_->ReadPixels();
        int differing = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                differing += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << where;
    }
    // Fresh noise under both targets and the case's clip (or none) on both; returns how the case
    // is named in failures.
    std::string StartCase(unsigned seed, float x, float y, float w, float h, const char* alphaName,
                          std::uint8_t alpha, bool clipped) {
        Noise(seed);
        const std::optional<engine::PixelRect> clip =
            clipped ? std::optional<engine::PixelRect>(engine::PixelRect{15, 12, 30, 25}) : std::nullopt;
        ours_->SetClip(clip);
        sdl_->SetClip(clip);
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
               std::to_string(h) + " " + alphaName + " " + std::to_string(alpha);
    }
    std::unique_ptr<Renderer> ours_, sdl_;
};

struct FillCase {
    float x, y, w, h;
    Rgba8 colour;
    bool clipped;
};

TEST_F(DirectBlendTest, TranslucentFillsBlendAsSdlsFill) {
    const FillCase cases[] = {{0, 0, kSize, kSize, {0, 0, 0, 128}, false},
                              {3.7f, 5.2f, 20.9f, 7.5f, {255, 10, 90, 200}, false},
                              {-10.5f, 40, 30, 40, {30, 60, 250, 1}, false},
                              {50, -3, 0.4f, 0.2f, {255, 255, 255, 254}, false},
                              {10, 10, 40, 40, {120, 130, 140, 77}, true},
                              {20, 30, 60, 60, {200, 0, 0, 0}, true},
                              {0.5f, 0.5f, 63.5f, 63.5f, {9, 99, 199, 150}, false}};
    unsigned seed = 1;
    for (const FillCase& c : cases) {
        const std::string where = StartCase(seed++, c.x, c.y, c.w, c.h, "alpha", c.colour.a, c.clipped);
        // Every fill is either drawn or skipped as lying wholly off the target.
        const auto calls = ours_->DrawCalls() + ours_->SkippedDraws();
        ours_->DrawRect(nullptr, nullptr, c.x, c.y, c.w, c.h, c.colour);
        EXPECT_EQ(ours_->DrawCalls() + ours_->SkippedDraws(), calls + 1) << where;
        SDL_SetRenderDrawColor(sdl_->Native(), c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_FRect rect{c.x, c.y, c.w, c.h};
        SDL_RenderFillRectF(sdl_->Native(), &rect);
        ExpectSamePixels(where);
    }
}

struct StretchCase {
    float x, y, w, h;
    Rgba8 texel, tint;
    bool clipped;
    bool shortWay; // whether the target blends it itself
};

TEST_F(DirectBlendTest, StretchedOneColourTexturesBlendAsSdlsScaledCopy) {
    const StretchCase cases[] = {{0, 0, kSize, kSize, {20, 10, 40, 150}, {255, 255, 255, 255}, false, true},
                                 {4, 9, 33, 17, {200, 100, 50, 255}, {255, 128, 64, 100}, false, true},
                                 {16, 13, 20, 20, {0, 0, 0, 0}, {255, 255, 255, 255}, true, true},
                                 {1, 2, 61, 60, {255, 255, 255, 254}, {3, 250, 128, 250}, false, true},
                                 // Opaque: white tinted black (a cover), a colour tinted, untinted.
                                 {0, 0, kSize, kSize, {255, 255, 255, 255}, {0, 0, 0, 255}, false, true},
                                 {5, 6, 50, 31, {200, 100, 50, 255}, {255, 128, 64, 255}, false, true},
                                 {0, 0, kSize, kSize, {20, 10, 40, 255}, {255, 255, 255, 255}, false, true},
                                 // The same size as the texture, off whole pixels, outside the target or the
                                 // clip: SDL draws these itself.
                                 {7, 7, 8, 8, {20, 10, 40, 99}, {255, 255, 255, 255}, false, false},
                                 {2.5f, 3, 20, 20, {20, 10, 40, 99}, {255, 255, 255, 255}, false, false},
                                 {-4, 3, 20, 20, {20, 10, 40, 99}, {255, 255, 255, 255}, false, false},
                                 {10, 10, 40, 40, {20, 10, 40, 99}, {255, 255, 255, 255}, true, false}};
    unsigned seed = 100;
    for (const StretchCase& c : cases) {
        const std::string where = StartCase(seed++, c.x, c.y, c.w, c.h, "texel alpha", c.texel.a, c.clipped);
        EXPECT_EQ(ours_->DrawUniformRect(c.texel, 8, 8, c.x, c.y, c.w, c.h, c.tint), c.shortWay) << where;
        if (!c.shortWay) {
            continue;
        }
        SDL_Texture* texture = sdl_->CreateTexture(Picture(8, 8, c.texel));
        sdl_->DrawRect(texture, nullptr, c.x, c.y, c.w, c.h, c.tint);
        ExpectSamePixels(where);
        // Through the renderer, which forgets what it kept of the texture.
        sdl_->DestroyTexture(texture);
    }
}

struct PictureCase {
    float x, y, w, h;
    Rgba8 tint;
    bool clipped;
};

// Any picture stretched whole, when the caller hands over its pixels: the same pixels as SDL's
// scaled copy, tinted or faded, larger or smaller than the picture, and where the target leaves
// it to SDL (clipped, off whole pixels, unscaled).
TEST_F(DirectBlendTest, StretchedPicturesBlendAsSdlsScaledCopy) {
    Picture picture(13, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            const int a = (x * 37 + y * 91) % 5 == 0 ? 0 : ((x + y) % 3 == 0 ? 255 : 40 * x % 256);
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(19 * x), static_cast<std::uint8_t>(36 * y),
                              static_cast<std::uint8_t>(200 - 9 * x), static_cast<std::uint8_t>(a)});
        }
    }
    const PictureCase cases[] = {
        {0, 0, kSize, kSize, {255, 255, 255, 255}, false}, {3, 4, 50, 21, {255, 128, 0, 255}, false},
        {10, 2, 9, 5, {255, 255, 255, 120}, false},        {1, 1, 62, 62, {90, 200, 30, 201}, false},
        {10, 10, 40, 40, {255, 255, 255, 255}, true},      {2.5f, 3, 30, 20, {255, 255, 255, 255}, false},
        {5, 5, 13, 7, {255, 255, 255, 255}, false}};
    unsigned seed = 300;
    for (const PictureCase& c : cases) {
        const std::string where = StartCase(seed++, c.x, c.y, c.w, c.h, "tint alpha", c.tint.a, c.clipped);
        SDL_Texture* mine = ours_->CreateTexture(picture);
        SDL_Texture* theirs = sdl_->CreateTexture(picture);
        const auto calls = ours_->DrawCalls();
        ours_->DrawRect(mine, nullptr, c.x, c.y, c.w, c.h, c.tint, &picture);
        EXPECT_EQ(ours_->DrawCalls(), calls + 1) << where;
        sdl_->DrawRect(theirs, nullptr, c.x, c.y, c.w, c.h, c.tint);
        SDL_RenderFlush(ours_->Native());
        ExpectSamePixels(where);
        SDL_DestroyTexture(mine);
        SDL_DestroyTexture(theirs);
    }
}

} // namespace
