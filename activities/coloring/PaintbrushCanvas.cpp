/*
 * Computes the pixels of brush strokes and tracks which rectangle each step touched. DrawCircle
 * and Input open a step with BeginStep, paint through Set, and close it with EndStep, which also
 * adds the step to the area changed since the last sync. UpdateTexture brings that area back in
 * line with the committed layer and empties the record.
 */
#include "activities/coloring/PaintbrushCanvas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marivel::coloring {

PaintbrushCanvas::PaintbrushCanvas(int width, int height)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height),
              engine::Rgba8::Transparent()) {}

LayerRect PaintbrushCanvas::UpdateTexture(const std::vector<engine::Rgba8>& pixels, LayerRect changed) {
    if (pixels.size() != _pixels.size()) {
        engine::Log::Error("PaintbrushCanvas: refused a layer of " + std::to_string(pixels.size()) +
                           " pixels");
        return {};
    }
    // Example: with unsynced paint in columns 0 to 9 and a change in columns 20 to 29, columns 0
    // to 29 are copied, including the gap. Leaving out the unsynced part would keep paint the
    // committed layer lacks.
    const LayerRect copy = changed.Union(_changedSinceSync).ClippedTo(_width, _height);
    for (int y = copy.y; y < copy.Top(); ++y) {
        const std::size_t start =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(copy.x);
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(start), copy.width,
                    _pixels.begin() + static_cast<std::ptrdiff_t>(start));
    }
    _changedSinceSync = {};
    return copy;
}

void PaintbrushCanvas::Set(int x, int y, engine::Rgba8 color) {
    // Positions off the page are skipped, so a stroke may cross the edge; the bounds grow only for
    // pixels really written.
    if (IsPositionValid(x, y)) {
        _pixels[static_cast<std::size_t>(x) +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(_width)] = color;
        _minX = std::min(_minX, x);
        _maxX = std::max(_maxX, x);
        _minY = std::min(_minY, y);
        _maxY = std::max(_maxY, y);
    }
}

void PaintbrushCanvas::BeginStep() {
    // These start values are reversed, so the first written pixel replaces all four, and a step
    // that wrote nothing is recognised by _maxX < _minX.
    _minX = _width;
    _maxX = -1;
    _minY = _height;
    _maxY = -1;
}

void PaintbrushCanvas::EndStep() {
    _lastStep = _maxX >= _minX ? LayerRect{_minX, _minY, _maxX - _minX + 1, _maxY - _minY + 1} : LayerRect{};
    _changedSinceSync = _changedSinceSync.Union(_lastStep);
}

void PaintbrushCanvas::DrawCircle(int cx, int cy, int maxRadius, engine::Rgba8 color) {
    BeginStep();
    Stamp(cx, cy, maxRadius, color);
    EndStep();
}

void PaintbrushCanvas::Stamp(int cx, int cy, int maxRadius, engine::Rgba8 color) {
    // The offsets are kept from stamp to stamp and computed again only when the radius changes.
    if (maxRadius != _discRadius) {
        _discRadius = maxRadius;
        _discOffsets = DiscOffsets(maxRadius);
    }
    for (const auto& [dx, dy] : _discOffsets) {
        Set(cx + dx, cy + dy, color);
    }
}

std::vector<std::pair<int, int>> PaintbrushCanvas::DiscOffsets(int maxRadius) {
    // The offsets depend on the radius alone, so the disc is sampled once per radius and each
    // stamp only writes the distinct pixels.
    std::vector<std::pair<int, int>> offsets{{0, 0}};
    constexpr double degrees = std::numbers::pi / 180.0;
    // Starting at 1 keeps the step above zero, without which the inner loop would not end. For
    // radius 10 the step is acos(0.9), about 0.451, giving about 800 samples around the ring. A
    // radius of 0 or less leaves only the centre.
    for (int i = 1; i <= maxRadius; ++i) {
        // The ring's angular step: the arccosine's value in radians, used as degrees. This samples
        // far more densely than needed, which leaves no gaps in the ring.
        const double step = std::acos(1.0 - 1.0 / i);
        for (double a = 0.0; a <= 360.0; a += step) {
            offsets.emplace_back(static_cast<int>(std::trunc(std::cos(a * degrees) * i)),
                                 static_cast<int>(std::trunc(std::sin(a * degrees) * i)));
        }
    }
    // unique removes only neighbouring duplicates, so the offsets must be sorted first.
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    return offsets;
}

void PaintbrushCanvas::Input(std::optional<BrushPoint> previous, int positionX, int positionY,
                             engine::Rgba8 drawColor, int drawRadius) {
    // The end disc and the sweep belong to one step. Calling DrawCircle here would close the step
    // before the sweep.
    BeginStep();
    Stamp(positionX, positionY, drawRadius, drawColor);
    if (!previous) {
        EndStep();
        return;
    }
    const float dx = static_cast<float>(positionX) - previous->x;
    const float dy = static_cast<float>(positionY) - previous->y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A repeated point has length 0; the test avoids dividing by it, and the loop below then does
    // not run.
    const float ux = length > 0.00001f ? dx / length : 0.0f;
    const float uy = length > 0.00001f ? dy / length : 0.0f;
    const float nx = uy;
    const float ny = -ux;
    float px = previous->x;
    float py = previous->y;
    // Draws lines across the stroke, a quarter pixel apart. Example: from (10, 10) to (13, 14) the
    // length is 5, the direction (0.6, 0.8) and the crosswise direction (0.8, -0.6). That makes 20
    // lines, each of 7 points for radius 3. The end point itself is covered by the disc stamped
    // above.
    for (float t = 0.0f; t < length; t += 0.25f) {
        for (int k = drawRadius; k >= -drawRadius; --k) {
            Set(static_cast<int>(px + static_cast<float>(k) * nx),
                static_cast<int>(py + static_cast<float>(k) * ny), drawColor);
        }
        px += 0.25f * ux;
        py += 0.25f * uy;
    }
    EndStep();
}

} // namespace marivel::coloring
