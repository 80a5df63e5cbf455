/*
 * Turns the line art into black-and-transparent pixels once, then keeps them for display, for the
 * reference picture and for the fill test.
 */
#include "activities/coloring/LineArtArea.h"

#include "activities/coloring/LineArtPixels.h"

namespace marivel::coloring {

void LineArtArea::Initialize(const engine::Picture& lineArt) {
    _width = lineArt.Width();
    _height = lineArt.Height();
    _pixels = LineArtPixels::Threshold(lineArt);
    // The picture must exist before WriteRect can put the pixels into it.
    CreateTexture(_width, _height);
    WriteRect(_pixels, LayerRect::Whole(_width, _height));
}

engine::Picture LineArtArea::ReferencePicture() const {
    return engine::Picture::FromBottomUp(_width, _height, _pixels);
}

bool LineArtArea::IsPixelValidFillSpot(int pos) const {
    return LineArtPixels::IsPixelValidFillSpot(_pixels, pos);
}

void LineArtArea::Dispose() {
    ColoringLayerArea::Dispose();
    // clear alone would keep the memory; shrink_to_fit asks for its release.
    _pixels.clear();
    _pixels.shrink_to_fit();
}

} // namespace marivel::coloring
