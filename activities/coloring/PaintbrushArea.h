#pragma once

#include "activities/coloring/ColoringLayerArea.h"
#include "activities/coloring/PaintbrushCanvas.h"

#include <optional>
#include <vector>

namespace marivel::coloring {

// The brush layer: the working pixels that running strokes paint into, shown as they are
// painted. Each stroke step writes and uploads only the pixels it touched.
class PaintbrushArea : public ColoringLayerArea {
public:
    void Initialize(int width, int height);
    const std::vector<engine::Rgba8>& GetPaintedArea() const { return _canvas.GetPaintedArea(); }
    // Everything painted since the layer was last in line with the committed one.
    LayerRect ChangedSinceSync() const { return _canvas.ChangedSinceSync(); }
    bool IsPositionValid(int x, int y) const { return _canvas.IsPositionValid(x, y); }
    int Width() const { return _canvas.Width(); }
    int Height() const { return _canvas.Height(); }

    void DrawCircle(int centerX, int centerY, int maxRadius, engine::Rgba8 color);
    // One stroke step (see PaintbrushCanvas::Input), then the step's pixels go to the picture.
    void Input(std::optional<BrushPoint> previous, int positionX, int positionY, engine::Rgba8 drawColor,
               int drawRadius);
    // The committed layer changed inside `changed`: the working pixels follow it there (and
    // wherever they were painted since), and so does the picture.
    void UpdateTexture(const std::vector<engine::Rgba8>& pixels, LayerRect changed);
    void Dispose() override;

    std::string TypeName() const override { return "ColorTheStory.PaintbrushArea"; }

private:
    PaintbrushCanvas _canvas{0, 0};
};

} // namespace marivel::coloring
