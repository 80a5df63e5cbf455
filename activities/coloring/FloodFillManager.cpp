#include "activities/coloring/FloodFillManager.h"

#include <algorithm>
#include <stdexcept>

namespace marivel::coloring {

namespace {
// Drops the reference to the layer being filled however the fill ends.
struct ClearOnExit {
    std::span<engine::Rgba8>& span;
    ~ClearOnExit() { span = {}; }
};
} // namespace

FloodFillManager::FloodFillManager(std::shared_ptr<const std::vector<engine::Rgba8>> reference, int w)
    : width(w > 0 ? w : 1),
      areaReferencePixels(reference ? std::move(reference)
                                    : std::make_shared<const std::vector<engine::Rgba8>>()),
      fillNumbers(areaReferencePixels->size(), 0) {
    height = static_cast<int>(areaReferencePixels->size() / static_cast<std::size_t>(width));
}

bool FloodFillManager::Inside(std::size_t index) const {
    return fillNumbers[index] != fillNumber && (*areaReferencePixels)[index] == targetColor;
}

void FloodFillManager::PushSeeds(int left, int right, int y) {
    // One seed per run of unfilled pixels of the area in row y between left and right.
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
        const bool inside = Inside(row + static_cast<std::size_t>(x));
        if (inside && !inRun) {
            seeds.push_back({x, y});
        }
        inRun = inside;
    }
}

LayerRect FloodFillManager::StartFloodFill(std::span<engine::Rgba8> overwrite, int pos, engine::Rgba8 color) {
    ClearOnExit clear{overwritePixels};
    if (pos < 0) {
        throw std::out_of_range("Less than 0!");
    }
    if (pos >= PixelCount()) {
        throw std::out_of_range("Too large index!");
    }
    if (overwrite.size() != areaReferencePixels->size()) {
        throw std::out_of_range("The fill layer's size differs from the line art's");
    }
    if (++fillNumber == 0) {
        // The numbers wrapped around (after four billion fills): start the marks afresh.
        std::fill(fillNumbers.begin(), fillNumbers.end(), 0);
        fillNumber = 1;
    }
    setColor = color;
    overwritePixels = overwrite;
    targetColor = (*areaReferencePixels)[static_cast<std::size_t>(pos)];

    int minX = width, maxX = -1, minY = height, maxY = -1;
    seeds.clear();
    seeds.push_back({pos % width, pos / width});
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const std::size_t row = static_cast<std::size_t>(seed.y) * static_cast<std::size_t>(width);
        if (!Inside(row + static_cast<std::size_t>(seed.x))) {
            continue; // painted by another span since it was pushed
        }
        int left = seed.x;
        while (left > 0 && Inside(row + static_cast<std::size_t>(left - 1))) {
            --left;
        }
        int right = seed.x;
        while (right < width - 1 && Inside(row + static_cast<std::size_t>(right + 1))) {
            ++right;
        }
        std::fill(fillNumbers.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(left)),
                  fillNumbers.begin() +
                      static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(right) + 1),
                  fillNumber);
        std::fill(overwritePixels.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(left)),
                  overwritePixels.begin() +
                      static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(right) + 1),
                  setColor);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, seed.y);
        maxY = std::max(maxY, seed.y);
        if (seed.y > 0) {
            PushSeeds(left, right, seed.y - 1);
        }
        if (seed.y < height - 1) {
            PushSeeds(left, right, seed.y + 1);
        }
    }
    return maxX >= minX ? LayerRect{minX, minY, maxX - minX + 1, maxY - minY + 1} : LayerRect{};
}

} // namespace marivel::coloring
