#include "activities/coloring/FloodFillManager.h"

#include <algorithm>
#include <stdexcept>

namespace marivel::coloring {

FloodFillManager::FloodFillManager(std::vector<engine::Rgba8> reference, int w)
    : width(w > 0 ? w : 1), areaReferencePixels(std::move(reference)),
      indexesUpdated(areaReferencePixels.size()), pixelsVisited(areaReferencePixels.size()) {}

void FloodFillManager::StartFloodFill(std::span<engine::Rgba8> overwrite, int pos, engine::Rgba8 color) {
    if (overwrite.size() != areaReferencePixels.size()) {
        throw std::out_of_range("The fill layer's size differs from the line art's");
    }
    std::fill(pixelsVisited.begin(), pixelsVisited.end(), false);
    setColor = color;
    highestIndex = -1;
    overwritePixels = overwrite;
    if (pos < 0) {
        throw std::out_of_range("Less than 0!");
    }
    if (pos >= PixelCount()) {
        throw std::out_of_range("Too large index!");
    }
    targetColor = areaReferencePixels[static_cast<std::size_t>(pos)];
    QueueFloodFill(pos);
    // The bound is read again before each step, as the queue grows.
    for (int i = 0; i <= highestIndex; ++i) {
        FloodFill(indexesUpdated[static_cast<std::size_t>(i)]);
    }
    overwritePixels = {};
}

void FloodFillManager::QueueFloodFill(int pos) {
    if (pos < 0) {
        throw std::out_of_range("Less than 0!");
    }
    if (pos >= PixelCount()) {
        throw std::out_of_range("Too large index!");
    }
    const auto index = static_cast<std::size_t>(pos);
    if (pixelsVisited[index]) {
        return;
    }
    pixelsVisited[index] = true;
    if (areaReferencePixels[index] == targetColor) {
        indexesUpdated[static_cast<std::size_t>(++highestIndex)] = pos;
    }
}

void FloodFillManager::FloodFill(int pos) {
    overwritePixels[static_cast<std::size_t>(pos)] = setColor;
    const int x = pos % width;
    const int count = PixelCount();
    if (x > 0) {
        QueueFloodFill(pos - 1);
    }
    if (x < width - 1) {
        QueueFloodFill(pos + 1);
    }
    if (pos >= width) {
        QueueFloodFill(pos - width);
    }
    if (pos < count - width) {
        QueueFloodFill(pos + width);
    }
}

} // namespace marivel::coloring
