// A texture made from a PNG file keeps the file until its pixels are first used, then holds
// exactly what decoding the file gives; a file whose compressed pixels are broken is logged
// and drawn transparent.
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

#include <cstring>
#include <gtest/gtest.h>

using engine::Picture;
using engine::PngCodec;
using engine::Renderer;
using engine::Rgba8;
using engine::Texture;

namespace {

Picture Checkers(int w, int h) {
    Picture picture(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            picture.SetPixel(x, y, (x + y) % 2 ? Rgba8{250, 40, 10, 255} : Rgba8{0, 90, 200, 128});
        }
    }
    return picture;
}

std::shared_ptr<Texture> FromFile(const std::vector<std::uint8_t>& png) {
    const auto header = PngCodec::Inspect(png);
    EXPECT_TRUE(header.Ok()) << header.error;
    return Texture::FromPng(png, header.width, header.height, "checkers");
}

// The file with one byte of its pixel data changed and that chunk's checksum made right again,
// so only the decoder itself can find the fault.
std::vector<std::uint8_t> BrokenPixelData(std::vector<std::uint8_t> png) {
    std::size_t at = 8;
    while (std::memcmp(png.data() + at + 4, "IDAT", 4) != 0) {
        at += 12 + ((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    }
    const std::size_t length = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    png[at + 8] ^= 0xff; // the zlib header's first byte
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = at + 4; i < at + 8 + length; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return png;
}

TEST(PngTextureTest, DecodesAtTheFirstUseOfItsPixelsAndDrawsTheDecodedPicture) {
    const Picture picture = Checkers(6, 5);
    const auto png = PngCodec::Encode(picture);
    auto texture = FromFile(png);
    EXPECT_EQ(texture->Width(), 6);
    EXPECT_EQ(texture->Height(), 5);
    EXPECT_FALSE(texture->HasPixels()) << "the size alone needs no decoding";

    auto renderer = Renderer::CreateSoftware(6, 5);
    ASSERT_TRUE(renderer);
    ASSERT_NE(texture->Native(*renderer), nullptr);
    EXPECT_TRUE(texture->HasPixels());
    EXPECT_EQ(texture->Pixels(), picture);

    // Every other first use decodes the same pixels.
    auto opaqueAsked = FromFile(png);
    EXPECT_FALSE(opaqueAsked->IsOpaque({0, 0, 6, 5}));
    EXPECT_EQ(opaqueAsked->Pixels(), picture);
    auto replaced = FromFile(png);
    replaced->SetPixels(Picture(2, 2, Rgba8::White()));
    EXPECT_EQ(replaced->Width(), 2);
    EXPECT_EQ(replaced->UniformColour(), Rgba8::White());
}

TEST(PngTextureTest, PixelsThatDoNotDecodeAreLoggedAndStayTransparentAtTheSameSize) {
    const auto broken = BrokenPixelData(PngCodec::Encode(Checkers(6, 5)));
    ASSERT_FALSE(PngCodec::Decode(broken).Ok()) << "the fixture must break the pixels themselves";
    testing_support::LogCapture log;
    auto texture = FromFile(broken);
    EXPECT_EQ(texture->Pixels(), Picture(6, 5));
    EXPECT_TRUE(log.Contains("Texture 'checkers': PNG decode failed")) << "logged once, by name";
}

} // namespace
