// A frame capture keeps the renderer's own pixel format and gives the right RGBA picture later,
// whatever that format's byte order.
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using engine::FrameCapture;
using engine::Picture;
using engine::Renderer;
using engine::Rgba8;

namespace {

// One pixel, {r, g, b, a} = {10, 20, 30, 40}, as the bytes of an SDL format in memory order.
struct FormatCase {
    const char* name;
    std::uint32_t format;
    std::array<std::uint8_t, 4> bytes;
    int bytesPerPixel;
    Rgba8 expected;
};

class FrameCaptureFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FrameCaptureFormatTest, ConvertsToRgba) {
    const FormatCase& c = GetParam();
    FrameCapture capture(3, 2, c.format);
    ASSERT_FALSE(capture.Empty());
    EXPECT_EQ(capture.Pitch(), 3 * c.bytesPerPixel);
    for (int i = 0; i < 6; ++i) {
        std::memcpy(capture.Bytes() + i * c.bytesPerPixel, c.bytes.data(),
                    static_cast<std::size_t>(c.bytesPerPixel));
    }
    // A different last pixel shows the rows stay top-down.
    capture.Bytes()[capture.Pitch() + 2 * c.bytesPerPixel] ^= 0xFF;

    const Picture picture = capture.ToPicture();
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.GetPixel(0, 0), c.expected);
    EXPECT_EQ(picture.GetPixel(1, 1), c.expected);
    EXPECT_NE(picture.GetPixel(2, 1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FrameCaptureFormatTest,
    ::testing::Values(
        // Little-endian machines: ARGB8888 lies in memory as B, G, R, A.
        FormatCase{"Argb8888", SDL_PIXELFORMAT_ARGB8888, {30, 20, 10, 40}, 4, {10, 20, 30, 40}},
        FormatCase{"Rgba32", SDL_PIXELFORMAT_RGBA32, {10, 20, 30, 40}, 4, {10, 20, 30, 40}},
        FormatCase{"Bgra32", SDL_PIXELFORMAT_BGRA32, {30, 20, 10, 40}, 4, {10, 20, 30, 40}},
        // No alpha channel: the picture is opaque.
        FormatCase{"Xrgb8888", SDL_PIXELFORMAT_XRGB8888, {30, 20, 10, 0}, 4, {10, 20, 30, 255}},
        FormatCase{"Rgb24", SDL_PIXELFORMAT_RGB24, {10, 20, 30, 0}, 3, {10, 20, 30, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameCaptureTest, NoRoomForNothingOrAnUnknownFormat) {
    EXPECT_TRUE(FrameCapture(0, 4, SDL_PIXELFORMAT_RGBA32).Empty());
    EXPECT_TRUE(FrameCapture(4, -1, SDL_PIXELFORMAT_RGBA32).Empty());
    EXPECT_TRUE(FrameCapture(4, 4, SDL_PIXELFORMAT_UNKNOWN).Empty());
    EXPECT_TRUE(FrameCapture(4, 4, SDL_PIXELFORMAT_YV12).Empty()) << "planar formats are not frames";
    EXPECT_TRUE(FrameCapture().ToPicture().Empty());
}

// The software target's capture is its own ARGB pixels, copied: drawing on afterwards leaves it
// alone, and its picture is what was drawn.
TEST(FrameCaptureTest, TheSoftwareTargetIsCopiedInItsOwnFormat) {
    auto renderer = Renderer::CreateSoftware(8, 6);
    ASSERT_NE(renderer, nullptr);
    renderer->Clear({0, 0, 255, 255});
    renderer->DrawRect(nullptr, nullptr, 0, 0, 2, 2, {255, 0, 0, 255});
    const FrameCapture capture = renderer->CaptureFrame();
    renderer->Clear({0, 255, 0, 255});

    EXPECT_EQ(capture.Format(), static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888));
    const Picture picture = capture.ToPicture();
    ASSERT_EQ(picture.Width(), 8);
    ASSERT_EQ(picture.Height(), 6);
    EXPECT_EQ(picture.GetPixel(1, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(5, 4), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(renderer->ReadPixels().GetPixel(1, 1), (Rgba8{0, 255, 0, 255}));
}

} // namespace
