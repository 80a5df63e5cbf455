#pragma once

#include "engine/render/Picture.h"

#include <memory>
#include <string>

namespace marivel {

// Saves a captured picture twice: as a new GUID-named PNG file in the app's data folder (its path
// is logged at once) and into the photo gallery's album under a fixed file name. The capture is
// encoded once and both files are written off the main thread; nothing is reported back, and
// nothing removes the files later. Returns the data-folder file's name ("<guid>.png"), or empty
// when the system gave no random bits for the name (the gallery copy is still made).
class PictureExport {
public:
    static constexpr const char* AlbumName = "Marivel";

    static std::string Export(std::shared_ptr<const engine::Picture> picture, const std::string& album,
                              const std::string& galleryFileName);
};

} // namespace marivel
