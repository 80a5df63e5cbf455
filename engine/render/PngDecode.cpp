// The PNG reader of PngCodec; the only file that compiles stb_image.
#include "engine/render/PngCodec.h"

#include <array>
#include <cstring>

// The implementation is kept private to this file so it never clashes with the
// copy inside Debian's libstb, which the engine also links. Only the PNG
// decoder is compiled: every other format is refused.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

PngCodec::DecodeResult Failure(std::string message) {
    return {Picture(), "PNG decode failed: " + std::move(message)};
}

uint32_t ReadBigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The CRC-32 of PNG chunks (polynomial 0xEDB88320, as in zlib).
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Walks the chunk list after the signature: every chunk must fit in the
// buffer and carry a matching CRC, and the list must end with IEND. stb alone
// accepts some files cut short, so this check is what refuses truncation.
std::string CheckChunks(std::span<const uint8_t> bytes) {
    size_t offset = sizeof(kSignature);
    while (true) {
        if (bytes.size() - offset < 12) {
            return "file is truncated";
        }
        const uint32_t length = ReadBigEndian(bytes.data() + offset);
        if (length > bytes.size() - offset - 12) {
            return "file is truncated";
        }
        const uint8_t* type = bytes.data() + offset + 4;
        const uint32_t stored = ReadBigEndian(type + 4 + length);
        if (Crc32(type, length + 4) != stored) {
            return "chunk checksum mismatch";
        }
        offset += 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            return {};
        }
    }
}

} // namespace

PngCodec::Header PngCodec::Inspect(std::span<const uint8_t> bytes) {
    auto failure = [](std::string message) { return Header{0, 0, Failure(std::move(message)).error}; };
    if (bytes.size() < sizeof(kSignature) || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
        return failure("not a PNG file");
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return failure("file too large");
    }
    if (std::string problem = CheckChunks(bytes); !problem.empty()) {
        return failure(std::move(problem));
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &width, &height, &channels)) {
        return failure(stbi_failure_reason() ? stbi_failure_reason() : "unreadable header");
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<int64_t>(width) * height > kMaxPixels) {
        return failure("picture size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is out of range");
    }
    return {width, height, {}};
}

PngCodec::DecodeResult PngCodec::Decode(std::span<const uint8_t> bytes) {
    const Header header = Inspect(bytes);
    if (!header.Ok()) {
        return {Picture(), header.error};
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        return Failure(stbi_failure_reason() ? stbi_failure_reason() : "corrupt data");
    }
    Picture picture(width, height);
    std::memcpy(picture.Pixels().data(), pixels, static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return {std::move(picture), {}};
}

} // namespace engine
