#pragma once

#include "engine/platform/PhotoGallery.h"

#include <filesystem>
#include <mutex>

namespace engine::platform {

// The desktop's gallery: a folder per album under one gallery folder. A second picture of a name
// gets " (2)", " (3)" ... before its extension; no picture is ever written over. A failure is
// logged and nothing else happens.
class FolderPhotoGallery : public PhotoGallery {
public:
    explicit FolderPhotoGallery(std::filesystem::path root) : root_(std::move(root)) {}

    // The user's pictures folder: $XDG_PICTURES_DIR when it is an absolute path, else
    // ~/Pictures (the data folder's "Gallery" when there is no home either).
    static std::filesystem::path UserPicturesFolder(const std::filesystem::path& fallback);

    void SavePng(const std::vector<std::uint8_t>& png, const std::string& album,
                 const std::string& fileName) override;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::mutex mutex_;
};

} // namespace engine::platform
