/*
 * Reports the capacity of the device behind a folder and the space open to this user, turning a
 * filesystem error into an empty optional.
 */
#include "engine/storage/StorageSpace.h"

#include <system_error>

namespace engine {

std::optional<StorageSpace> StorageSpace::Query(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::space_info info = std::filesystem::space(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    return StorageSpace{info.capacity, info.available};
}

} // namespace engine
