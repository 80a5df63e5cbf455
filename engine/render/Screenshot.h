#pragma once

#include "engine/render/FrameCapture.h"
#include "engine/render/Picture.h"

#include <filesystem>

namespace engine {

class Renderer;

// Captures what a renderer has drawn and writes it as a PNG file.
class Screenshot {
public:
    static Picture Capture(const Renderer& renderer);
    // What the current renderer has drawn this frame, in its own pixel format (empty without a
    // renderer). Called at the end of a frame, after rendering and before the window presents it,
    // in both front ends; FrameCapture::ToPicture() makes the picture, off the main thread if need be.
    static FrameCapture CaptureCurrent();
    // Writes the capture to path (parent folders are created); false, logged, on failure.
    static bool Save(const Renderer& renderer, const std::filesystem::path& path);
    static bool SavePicture(const Picture& picture, const std::filesystem::path& path);
};

} // namespace engine
