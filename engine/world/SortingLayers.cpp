/*
 * Keeps one process-wide list of layer names, in which a name's index is its draw rank.
 */
#include "engine/world/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
} // namespace

void SortingLayers::Set(std::vector<std::string> namesBottomFirst) {
    // ValueOf relies on this entry for its fallback. Setting {"A", "B"} stores {"Default", "A",
    // "B"}, so "B" ranks 2; a list that already names "Default" keeps its order.
    if (std::find(namesBottomFirst.begin(), namesBottomFirst.end(), "Default") == namesBottomFirst.end()) {
        namesBottomFirst.insert(namesBottomFirst.begin(), "Default");
    }
    Layers() = std::move(namesBottomFirst);
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

int SortingLayers::ValueOf(std::string_view name) {
    auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) {
        it = std::find(layers.begin(), layers.end(), "Default");
    }
    return static_cast<int>(it - layers.begin());
}

} // namespace engine
