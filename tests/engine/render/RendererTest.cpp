// The software renderer's pixels: opaque draws take plain copies, everything
// else blends, and the target reads back in RGBA order.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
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

} // namespace
