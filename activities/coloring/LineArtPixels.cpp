/*
 * Reduces a picture to two colours and tests pixels of the result by their alpha.
 */
#include "activities/coloring/LineArtPixels.h"

namespace marivel::coloring {

std::vector<engine::Rgba8> LineArtPixels::Threshold(const engine::Picture& lineArt) {
    std::vector<engine::Rgba8> pixels = lineArt.ToBottomUp();
    for (engine::Rgba8& p : pixels) {
        // Example: (200, 200, 200) sums to 600 and becomes a line; (201, 200, 200) sums to 601 and
        // becomes paper.
        p = (p.r + p.g + p.b <= 600) ? Line : Paper;
    }
    return pixels;
}

bool LineArtPixels::IsPixelValidFillSpot(const std::vector<engine::Rgba8>& pixels, int pos) {
    return pos >= 0 && static_cast<std::size_t>(pos) < pixels.size() &&
           pixels[static_cast<std::size_t>(pos)].a == 0;
}

} // namespace marivel::coloring
