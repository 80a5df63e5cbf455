#pragma once

#include "engine/render/FrameCapture.h"
#include "engine/render/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace marivel {

// Saves a picture twice: as a new GUID-named PNG file in the app's data folder (its path is logged
// at once) and into the photo gallery's album under a fixed file name. The picture is encoded once
// and both files are written off the main thread; nothing is reported back, and nothing removes
// the files later. Returns the data-folder file's name ("<guid>.png"), or empty when the system
// gave no random bits for the name (the gallery copy is still made).
class PictureExport {
public:
    static constexpr const char* AlbumName = "Marivel";

    static std::string Export(std::shared_ptr<const engine::Picture> picture, const std::string& album,
                              const std::string& galleryFileName);
    // A captured frame: it is moved to the worker, which also converts it to RGBA, so the main
    // thread's whole share is the capture's one copy.
    static std::string Export(engine::FrameCapture capture, const std::string& album,
                              const std::string& galleryFileName);

private:
    // Runs `encode` (PNG bytes, empty on failure) on the worker and writes both files.
    static std::string Submit(std::function<std::vector<std::uint8_t>()> encode, const std::string& album,
                              const std::string& galleryFileName);
};

} // namespace marivel
