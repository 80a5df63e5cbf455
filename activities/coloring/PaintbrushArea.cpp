/*
 * Joins the canvas, which computes the brush pixels, to the picture that shows them. Each drawing
 * call changes the canvas first and then writes the rectangle the canvas reports.
 */
#include "activities/coloring/PaintbrushArea.h"

namespace marivel::coloring {

void PaintbrushArea::Initialize(int width, int height) {
    _canvas = PaintbrushCanvas(width, height);
    CreateTexture(_canvas.Width(), _canvas.Height());
}

void PaintbrushArea::DrawCircle(int centerX, int centerY, int maxRadius, engine::Rgba8 color) {
    _canvas.DrawCircle(centerX, centerY, maxRadius, color);
    WriteRect(_canvas.GetPaintedArea(), _canvas.LastStep());
}

void PaintbrushArea::Input(std::optional<BrushPoint> previous, int positionX, int positionY,
                           engine::Rgba8 drawColor, int drawRadius) {
    _canvas.Input(previous, positionX, positionY, drawColor, drawRadius);
    WriteRect(_canvas.GetPaintedArea(), _canvas.LastStep());
}

void PaintbrushArea::UpdateTexture(const std::vector<engine::Rgba8>& pixels, LayerRect changed) {
    // The canvas may copy more than `changed`, so the rectangle it returns is the one to show;
    // using `changed` would leave uncommitted paint visible.
    const LayerRect copied = _canvas.UpdateTexture(pixels, changed);
    WriteRect(_canvas.GetPaintedArea(), copied);
}

void PaintbrushArea::Dispose() {
    ColoringLayerArea::Dispose();
    // A zero-sized canvas replaces the old one together with its pixels.
    _canvas = PaintbrushCanvas(0, 0);
}

} // namespace marivel::coloring
