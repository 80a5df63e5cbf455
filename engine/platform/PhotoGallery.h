#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

// The device's photo gallery: stores a PNG picture under a file name in a named album. Fire and
// forget: the caller learns nothing of the outcome; a writer logs its own failures. May be called
// from a background thread, so every writer is safe to call from any thread.
class PhotoGallery {
public:
    virtual ~PhotoGallery() = default;
    virtual void SavePng(const std::vector<std::uint8_t>& png, const std::string& album,
                         const std::string& fileName) = 0;

    // The writer in use; one that logs and stores nothing until a front end or test installs one.
    static std::shared_ptr<PhotoGallery> Current();
    static void Use(std::shared_ptr<PhotoGallery> gallery);
};

} // namespace engine::platform
