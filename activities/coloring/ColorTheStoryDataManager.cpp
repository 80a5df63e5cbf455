/*
 * Holds the brush and fill layers as flat arrays of the line art's size, changes them, and
 * flattens them into the exported picture. Each change is written to its layer first and announced
 * afterwards, so event handlers read the finished state. Pictures are top-down and the arrays
 * bottom-up, so rows are converted where a Picture enters or leaves. Export only reads the layers
 * and raises no event.
 */
#include "activities/coloring/ColorTheStoryDataManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace marivel::coloring {

// Members are initialised in declaration order, and the layers and the fill manager read
// _lineArtPixels here, so it must stay declared before them.
ColorTheStoryDataManager::ColorTheStoryDataManager(const engine::Picture& lineArt)
    : _width(lineArt.Width()), _height(lineArt.Height()),
      _lineArtPixels(std::make_shared<const Pixels>(lineArt.ToBottomUp())),
      _paintPixels(_lineArtPixels->size(), engine::Rgba8::Transparent()),
      _floodFillPixels(_lineArtPixels->size(), engine::Rgba8::Transparent()),
      _floodFillManager(_lineArtPixels, _width) {}

// On a 4 x 3 page, (1, 2) gives 1 + 2 * 4 = 9. Without the range check x = 4 in row 0 would give
// 4, the first pixel of row 1.
int ColorTheStoryDataManager::IndexOf(int x, int yFromBottom) const {
    if (x < 0 || x >= _width || yFromBottom < 0 || yFromBottom >= _height) {
        return -1;
    }
    return x + yFromBottom * _width;
}

void ColorTheStoryDataManager::SetPaintPixels(std::span<const engine::Rgba8> pixels) {
    // Checked before copying, since std::copy would run past the layer's end with a longer span;
    // on a throw the layer stays unchanged and no event is raised.
    if (pixels.size() != _paintPixels.size()) {
        throw std::invalid_argument("A brush layer of " + std::to_string(pixels.size()) +
                                    " pixels does not fit the " + std::to_string(_width) + " x " +
                                    std::to_string(_height) + " page");
    }
    std::copy(pixels.begin(), pixels.end(), _paintPixels.begin());
    EventUpdatePaint.Invoke(_paintPixels, LayerRect::Whole(_width, _height));
}

// One diff serves both directions, and its bounds cover the changed area either way.
void ColorTheStoryDataManager::ApplyPaint(const PixelDiff& diff, bool newSide) {
    if (newSide) {
        diff.WriteNew(_paintPixels);
    } else {
        diff.WriteOld(_paintPixels);
    }
    EventUpdatePaint.Invoke(_paintPixels, diff.Bounds());
}

void ColorTheStoryDataManager::PerformFloodFill(int pos, engine::Rgba8 setColor) {
    // Works in place on the fill layer; if the index is refused by an exception, the event below
    // is not raised.
    const LayerRect filled = _floodFillManager.StartFloodFill(_floodFillPixels, pos, setColor);
    EventUpdateFloodFill.Invoke(_floodFillPixels, filled);
}

bool ColorTheStoryDataManager::Deserialize(const engine::Picture& paintTexture,
                                           const engine::Picture& fillTexture) {
    // Both sizes are checked before either layer is replaced, so a bad fill picture can't leave a
    // new brush layer over the old fill.
    for (const engine::Picture* picture : {&paintTexture, &fillTexture}) {
        if (picture->Width() != _width || picture->Height() != _height) {
            engine::Log::Error("ColorTheStoryDataManager: a saved layer of " +
                               std::to_string(picture->Width()) + " x " + std::to_string(picture->Height()) +
                               " does not fit the " + std::to_string(_width) + " x " +
                               std::to_string(_height) + " page");
            return false;
        }
    }
    _paintPixels = paintTexture.ToBottomUp();
    _floodFillPixels = fillTexture.ToBottomUp();
    EventUpdatePaint.Invoke(_paintPixels, LayerRect::Whole(_width, _height));
    EventUpdateFloodFill.Invoke(_floodFillPixels, LayerRect::Whole(_width, _height));
    return true;
}

engine::Picture ColorTheStoryDataManager::PaintPicture() const {
    return engine::Picture::FromBottomUp(_width, _height, _paintPixels);
}

engine::Picture ColorTheStoryDataManager::FloodFillPicture() const {
    return engine::Picture::FromBottomUp(_width, _height, _floodFillPixels);
}

void ColorTheStoryDataManager::SetRectanglePixels(std::span<engine::Rgba8> pixels, int originalWidth,
                                                  int startX, int startY, int width, int height,
                                                  engine::Rgba8 color) {
    if (originalWidth <= 0) {
        return;
    }
    // Whole rows only: an incomplete last row is left alone. The check above keeps the divisor
    // from being zero or a negative turned huge.
    const int rows = static_cast<int>(pixels.size() / static_cast<std::size_t>(originalWidth));
    const LayerRect r = LayerRect{startX, startY, width, height}.ClippedTo(originalWidth, rows);
    for (int y = r.y; y < r.Top(); ++y) {
        auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * originalWidth;
        std::fill(row + r.x, row + r.Right(), color);
    }
}

engine::Rgba8 ColorTheStoryDataManager::GetLastOpaqueColor(std::span<const engine::Rgba8> colors) {
    // Searching from the back lets the topmost opaque layer win. Nothing is blended: a colour with
    // alpha 254 is passed over.
    for (auto it = colors.rbegin(); it != colors.rend(); ++it) {
        if (it->a == 255) {
            return *it;
        }
    }
    return colors.empty() ? engine::Rgba8::Transparent() : colors.front();
}

engine::Picture ColorTheStoryDataManager::CreateImageTexture2D(int whiteBorderSize,
                                                               int blackBorderSize) const {
    const int white = std::max(whiteBorderSize, 0);
    const int black = std::max(blackBorderSize, 0);
    // Offset of the page inside the output. A 100 x 80 page with white 10 and black 4 gives c = 14
    // and a 128 x 108 output; the black rectangle spans columns 10 to 117 and the page 14 to 113.
    const int c = white + black;
    const int outW = _width + 2 * c;
    const int outH = _height + 2 * c;
    Pixels out(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH), engine::Rgba8::White());
    // Painted before the page, which then covers its middle and leaves just the border.
    SetRectanglePixels(out, outW, white, white, _width + 2 * black, _height + 2 * black,
                       engine::Rgba8::Black());
    const Pixels& lines = *_lineArtPixels;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
            // Ordered bottom to top, as GetLastOpaqueColor expects; white paper shows where no
            // layer is opaque.
            const engine::Rgba8 layers[] = {engine::Rgba8::White(), _floodFillPixels[i], _paintPixels[i],
                                            lines[i]};
            out[static_cast<std::size_t>(c + x) +
                static_cast<std::size_t>(c + y) * static_cast<std::size_t>(outW)] =
                GetLastOpaqueColor(layers);
        }
    }
    return engine::Picture::FromBottomUp(outW, outH, out);
}

} // namespace marivel::coloring
