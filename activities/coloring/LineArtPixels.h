#pragma once

#include "engine/render/Picture.h"
#include "engine/render/Rgba8.h"

#include <vector>

namespace marivel::coloring {

// The thresholded line art that the brush and bucket work against, in the colouring layers'
// bottom-up pixel order.
class LineArtPixels {
public:
    static constexpr engine::Rgba8 Line = engine::Rgba8::Black();
    static constexpr engine::Rgba8 Paper = engine::Rgba8::Transparent();

    // Each pixel becomes a line when r + g + b <= 600 and paper otherwise; the source's alpha is
    // not looked at. The result is bottom-up.
    static std::vector<engine::Rgba8> Threshold(const engine::Picture& lineArt);
    // True for an index inside the picture whose pixel is paper.
    static bool IsPixelValidFillSpot(const std::vector<engine::Rgba8>& pixels, int pos);
};

} // namespace marivel::coloring
