#pragma once

#include "activities/coloring/LayerRect.h"
#include "engine/render/Rgba8.h"

#include <optional>
#include <utility>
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
//
// The canvas keeps the bounds of every pixel it paints since it was last brought in line with the
// committed layer (across the paused segments of a stroke), so a commit and an upload need only
// look at that rectangle.
class PaintbrushCanvas {
public:
    PaintbrushCanvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<engine::Rgba8>& GetPaintedArea() const { return _pixels; }
    // Brings the working pixels in line with the committed layer: copies `changed` (the committed
    // change) and whatever was painted since the last time. A layer of another size is refused
    // (logged). Returns the rectangle copied.
    LayerRect UpdateTexture(const std::vector<engine::Rgba8>& pixels, LayerRect changed);
    // The whole committed layer.
    LayerRect UpdateTexture(const std::vector<engine::Rgba8>& pixels) {
        return UpdateTexture(pixels, LayerRect::Whole(_width, _height));
    }

    // Every pixel painted since the working layer was last in line with the committed one.
    LayerRect ChangedSinceSync() const { return _changedSinceSync; }
    // The pixels painted by the last DrawCircle or Input call.
    LayerRect LastStep() const { return _lastStep; }

    bool IsPositionValid(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }
    void DrawCircle(int centerX, int centerY, int maxRadius, engine::Rgba8 color);
    // One stroke step: the disc at `position`, then the band from `previous` when there is one.
    void Input(std::optional<BrushPoint> previous, int positionX, int positionY, engine::Rgba8 drawColor,
               int drawRadius);

private:
    void Set(int x, int y, engine::Rgba8 color);
    static std::vector<std::pair<int, int>> DiscOffsets(int maxRadius);
    void Stamp(int centerX, int centerY, int maxRadius, engine::Rgba8 color);
    void BeginStep();
    void EndStep();

    int _width;
    int _height;
    std::vector<engine::Rgba8> _pixels;
    int _discRadius = -1;
    std::vector<std::pair<int, int>> _discOffsets;
    LayerRect _changedSinceSync;
    LayerRect _lastStep;
    // Bounds of the running step, inclusive (min > max while nothing is painted).
    int _minX = 0, _maxX = -1, _minY = 0, _maxY = -1;
};

} // namespace marivel::coloring
