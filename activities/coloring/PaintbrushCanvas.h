#pragma once

#include "engine/render/Rgba8.h"

#include <optional>
#include <vector>

namespace marivel::coloring {

// A point of a brush stroke in pixels, counted from the bottom-left.
struct BrushPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The brush layer's working pixels (W x H, bottom-up) and the stroke geometry painted into them:
// a disc at each touch sample and a band 2r + 1 pixels wide swept between samples. Pixels outside
// the picture are skipped, never wrapped into another row.
class PaintbrushCanvas {
public:
    PaintbrushCanvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<engine::Rgba8>& GetPaintedArea() const { return _pixels; }
    // Replaces the working pixels by a copy of the committed layer; a layer of another size is
    // refused (logged).
    void UpdateTexture(const std::vector<engine::Rgba8>& pixels);

    bool IsPositionValid(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }
    void DrawCircle(int centerX, int centerY, int maxRadius, engine::Rgba8 color);
    // One stroke step: the disc at `position`, then the band from `previous` when there is one.
    void Input(std::optional<BrushPoint> previous, int positionX, int positionY, engine::Rgba8 drawColor,
               int drawRadius);

private:
    void Set(int x, int y, engine::Rgba8 color);

    int _width;
    int _height;
    std::vector<engine::Rgba8> _pixels;
};

} // namespace marivel::coloring
