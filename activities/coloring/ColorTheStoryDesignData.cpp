/*
 * Turns the palette read from a story's design into opaque colours, keeping their order.
 */
#include "activities/coloring/ColorTheStoryDesignData.h"

#include <algorithm>

namespace marivel::coloring {

engine::Rgba8 ColorDesignData::ToColor() const {
    // Limits before narrowing: 300 becomes 255, where the cast alone would wrap it to 44.
    auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

std::vector<engine::Rgba8> ColorTheStoryDesignData::Palette() const {
    std::vector<engine::Rgba8> palette;
    palette.reserve(colors.size());
    for (const ColorDesignData& c : colors) {
        palette.push_back(c.ToColor());
    }
    return palette;
}

} // namespace marivel::coloring
