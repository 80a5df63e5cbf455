#pragma once

#include "engine/render/Rgba8.h"

#include <span>
#include <vector>

namespace marivel::coloring {

// The paint bucket's worker: fills the 4-connected area of the tapped pixel's class in the
// thresholded line art (paper up to the lines), writing the colour into another layer. Pixels are
// bottom-up (index = x + y * width, y from the bottom row), the order of the colouring layers.
// The queue and the visited flags are allocated once and reused by every fill.
class FloodFillManager {
public:
    FloodFillManager(std::vector<engine::Rgba8> areaReferencePixels, int width);

    // Fills and returns when done. An index outside the picture raises std::out_of_range
    // ("Less than 0!" or "Too large index!"); so does a layer of another size.
    void StartFloodFill(std::span<engine::Rgba8> overwritePixels, int pos, engine::Rgba8 setColor);

    int Width() const { return width; }
    int PixelCount() const { return static_cast<int>(areaReferencePixels.size()); }

private:
    void QueueFloodFill(int pos);
    void FloodFill(int pos);

    int width;
    std::vector<engine::Rgba8> areaReferencePixels;
    std::vector<int> indexesUpdated;
    std::vector<bool> pixelsVisited;
    int highestIndex = -1;
    std::span<engine::Rgba8> overwritePixels;
    engine::Rgba8 targetColor;
    engine::Rgba8 setColor;
};

} // namespace marivel::coloring
