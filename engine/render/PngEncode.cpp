// The PNG writer of PngCodec; the only file that compiles stb_image_write.
#include "engine/render/PngCodec.h"

#include "engine/core/Log.h"

// The implementation is kept private to this file so it never clashes with the
// copy inside Debian's libstb, which the engine also links.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<uint8_t> PngCodec::Encode(const Picture& picture) {
    std::vector<uint8_t> out;
    if (picture.Empty()) {
        Log::Error("PngCodec: cannot encode an empty picture");
        return out;
    }
    if (picture.Width() > kMaxSide || picture.Height() > kMaxSide) {
        Log::Error("PngCodec: picture too large to encode");
        return out;
    }
    if (!stbi_write_png_to_func(AppendBytes, &out, picture.Width(), picture.Height(), 4, picture.Bytes(),
                                picture.Pitch())) {
        Log::Error("PngCodec: PNG encoding failed");
        out.clear();
    }
    return out;
}

} // namespace engine
