/*
 * Encodes small generated pictures to PNG in memory and decodes them again, expecting identical
 * pixels. Damaged files are built from a good encoding by cutting it short, by putting noise after
 * its signature or by rewriting its header. Decode and Inspect must both refuse these, and a
 * refused decode must return an empty picture with an error text.
 */
#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>
#include <random>

using engine::Picture;
using engine::PngCodec;
using engine::Rgba8;

namespace {

// Red follows x and green follows y at different rates, so a flip or a swap of the axes changes
// pixels, and the varying alpha shows whether it survives. Values past 255 wrap: x = 29 gives 261,
// stored as 5.
Picture Gradient(int w, int h) {
    Picture picture(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            picture.SetPixel(x, y,
                             Rgba8{static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 13),
                                   static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(255 - x - y)});
        }
    }
    return picture;
}

} // namespace

TEST(PngCodec, RoundTripIsExactAndKeepsRowOrder) {
    const Picture picture = Gradient(17, 11);
    const std::vector<uint8_t> png = PngCodec::Encode(picture);
    // A PNG signature alone takes 8 bytes.
    ASSERT_GT(png.size(), 8u);
    const PngCodec::DecodeResult decoded = PngCodec::Decode(png);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(decoded.picture, picture);
}

TEST(PngCodec, EncodingAnEmptyPictureGivesNothing) {
    EXPECT_TRUE(PngCodec::Encode(Picture()).empty());
}

TEST(PngCodec, RefusesEveryBrokenInput) {
    const std::vector<uint8_t> png = PngCodec::Encode(Gradient(40, 30));
    ASSERT_FALSE(png.empty());

    std::vector<std::vector<uint8_t>> inputs;
    inputs.push_back({});
    inputs.push_back({0x89, 'P', 'N', 'G'});
    inputs.push_back(std::vector<uint8_t>(png.begin(), png.begin() + 8)); // signature only
    // Cut at every length short of the full file, past the header and inside the data.
    for (size_t cut = 9; cut < png.size(); cut += 7) {
        // Steps of 7 are shorter than the 12-byte end chunk, so at least one cut loses only part
        // of that chunk.
        inputs.push_back(std::vector<uint8_t>(png.begin(), png.begin() + cut));
    }
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(1234);
    for (int i = 0; i < 20; ++i) {
        std::vector<uint8_t> noise(64 + i * 31);
        for (auto& byte : noise) {
            byte = static_cast<uint8_t>(random());
        }
        // The vector stores a copy, so writing the signature over the noise afterwards leaves this
        // input fully random.
        inputs.push_back(noise);
        // Random bytes after a valid signature reach the real decoder.
        std::copy(png.begin(), png.begin() + 8, noise.begin());
        inputs.push_back(noise);
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        const PngCodec::DecodeResult result = PngCodec::Decode(inputs[i]);
        EXPECT_FALSE(result.Ok()) << "input " << i << " of " << inputs[i].size() << " bytes was accepted";
        EXPECT_TRUE(result.picture.Empty());
        EXPECT_NE(result.error.find("PNG decode failed"), std::string::npos);
        // Inspect has to refuse files with an intact header and a missing tail too, so reading the
        // header alone would not pass.
        EXPECT_FALSE(PngCodec::Inspect(inputs[i]).Ok()) << "input " << i << ": the header check passed it";
    }
}

TEST(PngCodec, RefusesAHeaderClaimingAHugePicture) {
    std::vector<uint8_t> png = PngCodec::Encode(Gradient(4, 4));
    // Width field of the IHDR chunk (bytes 16..19, big-endian) set to 1 << 20,
    // with the chunk's CRC (bytes 29..32, over bytes 12..28) recomputed so only
    // the size check can refuse it.
    png[16] = 0x00;
    png[17] = 0x10;
    png[18] = 0x00;
    png[19] = 0x00;
    uint32_t crc = 0xFFFFFFFFu;
    // The checksum covers the chunk's type (4 bytes) and data (13 bytes), but not the length field
    // before them.
    for (int i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        // Big-endian: i = 0 stores the top byte, i = 3 the lowest.
        png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
    const PngCodec::DecodeResult result = PngCodec::Decode(png);
    EXPECT_FALSE(result.Ok());
    // The wording matters: a checksum error would also fail the decode, but without reaching the
    // size check.
    EXPECT_NE(result.error.find("out of range"), std::string::npos) << result.error;
    EXPECT_EQ(PngCodec::Inspect(png).error, result.error);
}
