#pragma once

#include "engine/content/AssetType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A bundle a location needs: its primary key is the bundle's file name,
// which is also how its address ends; its internal id is that address.
struct BundleLocation {
    std::string primaryKey;
    std::string internalId;
    std::string name;
    std::int64_t size = 0;
    // Already on the device: in the cache, or installed with the app.
    bool onDevice = false;
};

// Where one catalog keeps a key. The internal id is the bundle address
// followed by '#' and the path inside the bundle. `dependencies` starts with
// the key's own bundle, then every bundle it depends on.
struct ContentLocation {
    std::string primaryKey;
    std::string internalId;
    AssetType type = AssetType::Data;
    std::string catalogAddress;
    std::vector<BundleLocation> dependencies;
};

} // namespace engine
