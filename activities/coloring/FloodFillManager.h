#pragma once

#include "activities/coloring/LayerRect.h"
#include "engine/render/Rgba8.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace marivel::coloring {

// The paint bucket's worker: fills the 4-connected area of the tapped pixel's class in the
// thresholded line art (paper up to the lines), writing the colour into another layer. Pixels are
// bottom-up (index = x + y * width, y from the bottom row), the order of the colouring layers.
//
// The fill runs span by span: each row segment of the area is painted as it is walked, and only
// the parts of the neighbouring rows not yet covered by the segment it came from are scanned for
// more (so each pixel is looked at about twice). Pixels already painted by this fill are told
// apart by a per-pixel fill number, so nothing is cleared between fills and a fill costs in
// proportion to its area.
class FloodFillManager {
public:
    // Shares the line pixels with the page that owns them.
    FloodFillManager(std::shared_ptr<const std::vector<engine::Rgba8>> areaReferencePixels, int width);

    // Fills and returns the rectangle it painted. An index outside the picture raises
    // std::out_of_range ("Less than 0!" or "Too large index!"); so does a layer of another size.
    LayerRect StartFloodFill(std::span<engine::Rgba8> overwritePixels, int pos, engine::Rgba8 setColor);

    int Width() const { return width; }
    int PixelCount() const { return static_cast<int>(areaReferencePixels->size()); }
    // True while a fill is running (the layer being filled is referenced only then).
    bool IsFilling() const { return !overwritePixels.empty(); }

private:
    // One run of row `y` to scan, between x1 and x2, reached from row y - dy.
    struct Seed {
        int y;
        int x1;
        int x2;
        int dy;
    };

    void Push(int y, int x1, int x2, int dy);
    template <class Class> LayerRect Fill(const Class* classes, Class target, int x, int y);

    int width;
    int height;
    std::shared_ptr<const std::vector<engine::Rgba8>> areaReferencePixels;
    // The reference's pixels as small class numbers (one per distinct colour) when it has at most
    // 256 colours, as the thresholded line art does; empty otherwise (the colours are compared).
    std::vector<std::uint8_t> classes;
    std::vector<std::uint16_t> fillNumbers;
    std::uint16_t fillNumber = 0;
    std::vector<Seed> seeds;
    std::span<engine::Rgba8> overwritePixels;
    engine::Rgba8 targetColor;
    engine::Rgba8 setColor;
};

} // namespace marivel::coloring
