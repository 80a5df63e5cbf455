#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// Size of the device that holds a folder.
struct StorageSpace {
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0; // available to this user

    // Nullopt when the folder cannot be queried (missing, no permission).
    static std::optional<StorageSpace> Query(const std::filesystem::path& folder);
};

} // namespace engine
