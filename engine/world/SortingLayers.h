#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers of the 2D world, bottom first. "Default" always
// exists; a renderer naming an unknown layer draws in "Default".
class SortingLayers {
public:
    // Replaces the layer list (bottom first); "Default" is added at the bottom when missing.
    static void Set(std::vector<std::string> namesBottomFirst);
    static const std::vector<std::string>& Names();
    // The draw rank of a layer (0 = bottom); the rank of "Default" for unknown names.
    static int ValueOf(std::string_view name);
};

} // namespace engine
