/*
 * Turns what a renderer has drawn into a picture or a raw frame, and writes pictures out as PNG
 * files. Save runs through Capture and SavePicture, which encodes first, so an empty encoding
 * touches no file.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"

#include <fstream>
#include <system_error>

namespace engine {

Picture Screenshot::Capture(const Renderer& renderer) {
    return renderer.ReadPixels();
}

FrameCapture Screenshot::CaptureCurrent() {
    const Renderer* renderer = Renderer::Current();
    return renderer ? renderer->CaptureFrame() : FrameCapture{};
}

bool Screenshot::Save(const Renderer& renderer, const std::filesystem::path& path) {
    return SavePicture(Capture(renderer), path);
}

bool Screenshot::SavePicture(const Picture& picture, const std::filesystem::path& path) {
    auto bytes = PngCodec::Encode(picture);
    if (bytes.empty()) {
        Log::Error("Screenshot: nothing to write to " + path.string());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        // An error here goes unchecked: without the folder the temp file cannot open, and the
        // flush test below reports that.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // Written beside the target and renamed last, so a failed write leaves an earlier file at path
    // as it was.
    auto temp = path;
    temp += ".tmp";
    {
        // The block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            Log::Error("Screenshot: cannot write " + path.string());
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("Screenshot: cannot write " + path.string() + ": " + ec.message());
        return false;
    }
    Log::Info("Screenshot saved to " + path.string());
    return true;
}

} // namespace engine
