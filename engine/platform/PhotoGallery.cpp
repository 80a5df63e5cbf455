/*
 * Keeps the one gallery writer the process shares, behind a mutex. Current() returns a shared_ptr
 * copy, so a save in progress keeps its writer alive while Use() installs another.
 */
#include "engine/platform/PhotoGallery.h"

#include "engine/core/Log.h"

#include <mutex>

namespace engine::platform {

namespace {

class NoGallery : public PhotoGallery {
public:
    void SavePng(const std::vector<std::uint8_t>&, const std::string& album,
                 const std::string& fileName) override {
        Log::Warning("No photo gallery: \"" + fileName + "\" of album \"" + album + "\" is not stored");
    }
};

std::mutex& GalleryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<PhotoGallery>& Slot() {
    static std::shared_ptr<PhotoGallery> gallery = std::make_shared<NoGallery>();
    return gallery;
}

} // namespace

std::shared_ptr<PhotoGallery> PhotoGallery::Current() {
    std::lock_guard lock(GalleryMutex());
    return Slot();
}

void PhotoGallery::Use(std::shared_ptr<PhotoGallery> gallery) {
    std::lock_guard lock(GalleryMutex());
    // A null argument puts the logging writer back, so Current() never returns null.
    Slot() = gallery ? std::move(gallery) : std::make_shared<NoGallery>();
}

} // namespace engine::platform
