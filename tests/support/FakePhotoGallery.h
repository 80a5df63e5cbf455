#pragma once

#include "engine/platform/PhotoGallery.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// A gallery that keeps what it is given; installed for a test and removed by its destructor.
class FakePhotoGallery : public engine::platform::PhotoGallery {
public:
    struct Saved {
        std::string album;
        std::string fileName;
        std::size_t bytes = 0;
        std::vector<std::uint8_t> png;
    };

    void SavePng(const std::vector<std::uint8_t>& png, const std::string& album,
                 const std::string& fileName) override {
        std::lock_guard lock(mutex_);
        saved_.push_back({album, fileName, png.size(), png});
    }
    std::vector<Saved> saved() const {
        std::lock_guard lock(mutex_);
        return saved_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Saved> saved_;
};

} // namespace testing_support
