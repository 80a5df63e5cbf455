#pragma once

#include "engine/render/Picture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG encoding and decoding of RGBA pictures in memory (stb underneath).
// Rows are taken and given top-down, the order of Picture and of PNG files.
class PngCodec {
public:
    // The largest picture either direction accepts, per side and in total, so a
    // hostile header cannot make the decoder allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

    // The PNG file of picture (8-bit RGBA). Empty when picture is empty or
    // encoding fails; the failure is logged.
    static std::vector<uint8_t> Encode(const Picture& picture);

    struct DecodeResult {
        Picture picture;
        std::string error; // empty on success
        bool Ok() const { return error.empty(); }
    };
    // Decodes a PNG file of any colour type to RGBA. Anything that is not a
    // complete, valid PNG (another format, a truncated file, random bytes, an
    // oversized picture) gives an empty picture and a message saying why.
    static DecodeResult Decode(std::span<const uint8_t> bytes);

    struct Header {
        int width = 0, height = 0;
        std::string error; // empty when the file passed
        bool Ok() const { return error.empty(); }
    };
    // Every check Decode makes before it inflates the pixels (signature, each chunk inside the
    // file with its checksum, the closing chunk, the size limits), and the picture's size: a file
    // that passes decodes unless its compressed pixel data itself is broken.
    static Header Inspect(std::span<const uint8_t> bytes);
};

} // namespace engine
