// A texture keeps its GPU copy across a rectangle's change and uploads only that rectangle,
// whose rows arrive flipped from the colouring layers' bottom-up order.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Picture;
using engine::Renderer;
using engine::Rgba8;
using engine::Texture;
using engine::TextureRect;

namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

TEST(TextureRegionTest, BottomUpRectangleLandsFlippedAndOnlyItIsUploaded) {
    auto renderer = Renderer::CreateSoftware(4, 3);
    ASSERT_NE(renderer, nullptr);
    Texture texture(Picture(4, 3, Rgba8::Transparent()));
    SDL_Texture* native = texture.Native(*renderer);
    ASSERT_NE(native, nullptr);

    // Bottom-up layer with pixel (1, 0) (bottom row) and (2, 1) painted.
    std::vector<Rgba8> layer(12, Rgba8::Transparent());
    layer[1] = kRed;
    layer[2 + 4] = kRed;
    texture.SetBottomUpRect(layer, 1, 0, 2, 2);
    EXPECT_EQ(texture.Pixels().GetPixel(1, 2), kRed) << "the bottom row is the picture's last row";
    EXPECT_EQ(texture.Pixels().GetPixel(2, 1), kRed);
    EXPECT_EQ(texture.Pixels().GetPixel(1, 1), Rgba8::Transparent());
    ASSERT_TRUE(texture.PendingUpload());
    EXPECT_EQ(*texture.PendingUpload(), (TextureRect{1, 1, 2, 2}));

    // A second change widens the pending rectangle; the draw uploads into the same SDL copy.
    texture.SetBottomUpRect(layer, 3, 2, 5, 5); // clipped to the picture's (3, 2) corner
    EXPECT_EQ(*texture.PendingUpload(), (TextureRect{1, 0, 3, 3}));
    EXPECT_EQ(texture.Native(*renderer), native) << "the GPU copy is kept";
    EXPECT_FALSE(texture.PendingUpload());

    renderer->Clear(Rgba8::White());
    renderer->DrawRect(native, nullptr, 0, 0, 4, 3, Rgba8::White());
    EXPECT_EQ(renderer->ReadPixels().GetPixel(1, 2), kRed) << "the uploaded rectangle is drawn";
    EXPECT_EQ(renderer->ReadPixels().GetPixel(0, 0), Rgba8::White());
}

TEST(TextureRegionTest, ChangesBeforeTheFirstDrawNeedNoSeparateUpload) {
    Texture texture(Picture(2, 2));
    std::vector<Rgba8> layer(4, kRed);
    texture.SetBottomUpRect(layer, 0, 0, 2, 2);
    EXPECT_FALSE(texture.PendingUpload()) << "the whole picture goes up when the SDL copy is made";
    texture.SetBottomUpRect(std::vector<Rgba8>(3, kRed), 0, 0, 2, 2); // wrong count: refused
    EXPECT_EQ(texture.Pixels().GetPixel(0, 0), kRed);
}

// A picture of one colour says so, and stops saying so once a change makes it two colours.
TEST(TextureRegionTest, OneColourPictureIsKnownUntilItChanges) {
    Texture texture(Picture(4, 3, kRed));
    ASSERT_TRUE(texture.UniformColour());
    EXPECT_EQ(*texture.UniformColour(), kRed);
    std::vector<Rgba8> layer(12, kRed);
    layer[2 + 4] = Rgba8::Transparent();
    texture.SetBottomUpRect(layer, 2, 1, 1, 1);
    EXPECT_FALSE(texture.UniformColour()) << "a changed pixel";
    texture.SetPixels(Picture(2, 2, Rgba8::Transparent()));
    ASSERT_TRUE(texture.UniformColour());
    EXPECT_EQ(*texture.UniformColour(), Rgba8::Transparent());
    EXPECT_FALSE(Texture(Picture()).UniformColour()) << "no pixels";
}

} // namespace
