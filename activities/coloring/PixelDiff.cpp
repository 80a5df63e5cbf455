/*
 * Scans two layers of equal size row by row inside a rectangle and stores the differences as runs,
 * which Write later paints back from either side. A run's position is an index into the whole
 * layer, so Write needs no width or rows, but its layer must have the size that was compared.
 */
#include "activities/coloring/PixelDiff.h"

#include <algorithm>

namespace marivel::coloring {

PixelDiff PixelDiff::Between(std::span<const engine::Rgba8> before, std::span<const engine::Rgba8> after,
                             int width, LayerRect area) {
    PixelDiff diff;
    // Layers that cannot be compared give an empty diff, and writing that back changes nothing.
    if (width <= 0 || before.size() != after.size()) {
        return diff;
    }
    const int height = static_cast<int>(before.size() / static_cast<std::size_t>(width));
    area = area.ClippedTo(width, height);
    // The bounds start inside out, so the first run sets all four, and right < left after the scan
    // means nothing changed.
    int left = width, right = -1, bottom = height, top = -1;
    for (int y = area.y; y < area.Top(); ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int x = area.x;
        while (x < area.Right()) {
            // Skip the unchanged stretch quickly, then gather one run.
            const engine::Rgba8* b = before.data() + rowStart;
            const engine::Rgba8* a = after.data() + rowStart;
            while (x < area.Right() && b[x] == a[x]) {
                ++x;
            }
            if (x == area.Right()) {
                break;
            }
            const int runStart = x;
            const engine::Rgba8 oldColor = b[x];
            const engine::Rgba8 newColor = a[x];
            // A change in either colour ends the run: old A A B under new C C C gives a run of 2
            // and a run of 1.
            while (x < area.Right() && b[x] == oldColor && a[x] == newColor) {
                ++x;
            }
            // In a layer 100 wide, a run starting at x 5 in row 2 gets start 205.
            diff._runs.push_back({static_cast<std::uint32_t>(rowStart + static_cast<std::size_t>(runStart)),
                                  static_cast<std::uint32_t>(x - runStart), oldColor, newColor});
            left = std::min(left, runStart);
            right = std::max(right, x - 1);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    diff._runs.shrink_to_fit();
    if (right >= left) {
        diff._bounds = {left, bottom, right - left + 1, top - bottom + 1};
    }
    return diff;
}

void PixelDiff::Write(std::span<engine::Rgba8> layer, bool newSide) const {
    for (const Run& run : _runs) {
        if (static_cast<std::size_t>(run.start) + run.length > layer.size()) {
            continue; // another layer's size: the caller checks, nothing is written outside
        }
        std::fill_n(layer.begin() + run.start, run.length, newSide ? run.newColor : run.oldColor);
    }
}

} // namespace marivel::coloring
