#include "activities/coloring/PaintbrushCanvas.h"

#include "engine/core/Log.h"

#include <cmath>
#include <numbers>

namespace marivel::coloring {

PaintbrushCanvas::PaintbrushCanvas(int width, int height)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height),
              engine::Rgba8::Transparent()) {}

void PaintbrushCanvas::UpdateTexture(const std::vector<engine::Rgba8>& pixels) {
    if (pixels.size() != _pixels.size()) {
        engine::Log::Error("PaintbrushCanvas: refused a layer of " + std::to_string(pixels.size()) +
                           " pixels");
        return;
    }
    _pixels = pixels;
}

void PaintbrushCanvas::Set(int x, int y, engine::Rgba8 color) {
    if (IsPositionValid(x, y)) {
        _pixels[static_cast<std::size_t>(x) +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(_width)] = color;
    }
}

void PaintbrushCanvas::DrawCircle(int cx, int cy, int maxRadius, engine::Rgba8 color) {
    Set(cx, cy, color);
    constexpr double degrees = std::numbers::pi / 180.0;
    for (int i = 1; i <= maxRadius; ++i) {
        // The ring's angular step: the arccosine's value in radians, used as degrees. This samples
        // far more densely than needed, which leaves no gaps in the ring.
        const double step = std::acos(1.0 - 1.0 / i);
        for (double a = 0.0; a <= 360.0; a += step) {
            const int x = cx + static_cast<int>(std::trunc(std::cos(a * degrees) * i));
            const int y = cy + static_cast<int>(std::trunc(std::sin(a * degrees) * i));
            Set(x, y, color);
        }
    }
}

void PaintbrushCanvas::Input(std::optional<BrushPoint> previous, int positionX, int positionY,
                             engine::Rgba8 drawColor, int drawRadius) {
    DrawCircle(positionX, positionY, drawRadius, drawColor);
    if (!previous) {
        return;
    }
    const float dx = static_cast<float>(positionX) - previous->x;
    const float dy = static_cast<float>(positionY) - previous->y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = length > 0.00001f ? dx / length : 0.0f;
    const float uy = length > 0.00001f ? dy / length : 0.0f;
    const float nx = uy;
    const float ny = -ux;
    float px = previous->x;
    float py = previous->y;
    for (float t = 0.0f; t < length; t += 0.25f) {
        for (int k = drawRadius; k >= -drawRadius; --k) {
            Set(static_cast<int>(px + static_cast<float>(k) * nx),
                static_cast<int>(py + static_cast<float>(k) * ny), drawColor);
        }
        px += 0.25f * ux;
        py += 0.25f * uy;
    }
}

} // namespace marivel::coloring
