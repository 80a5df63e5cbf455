/*
 * Keeps its own copy of the bucket layer and passes changed rectangles from it to the shown
 * picture. Initialize sets the size that later updates must match.
 */
#include "activities/coloring/PaintBucketArea.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace marivel::coloring {

void PaintBucketArea::Initialize(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    // Both sizes are widened before the multiplication, so the product is not limited to the range
    // of int.
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height),
                   engine::Rgba8::Transparent());
    CreateTexture(_width, _height);
}

void PaintBucketArea::UpdateTexture(const std::vector<engine::Rgba8>& pixels, LayerRect changed) {
    if (pixels.size() != _pixels.size()) {
        engine::Log::Error("PaintBucketArea: refused a layer of " + std::to_string(pixels.size()) +
                           " pixels");
        return;
    }
    // Clipping keeps the row copies inside both arrays, which have equal sizes after the check
    // above. An empty result copies nothing.
    const LayerRect r = changed.ClippedTo(_width, _height);
    for (int y = r.y; y < r.Top(); ++y) {
        const auto start = static_cast<std::ptrdiff_t>(y) * _width + r.x;
        std::copy_n(pixels.begin() + start, r.width, _pixels.begin() + start);
    }
    // Runs after the copy, since it reads from _pixels.
    WriteRect(_pixels, r);
}

void PaintBucketArea::Dispose() {
    ColoringLayerArea::Dispose();
    _pixels.clear();
    _pixels.shrink_to_fit();
}

} // namespace marivel::coloring
