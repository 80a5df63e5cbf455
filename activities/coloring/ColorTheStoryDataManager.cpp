#include "activities/coloring/ColorTheStoryDataManager.h"

#include "engine/core/Log.h"

namespace marivel::coloring {

ColorTheStoryDataManager::ColorTheStoryDataManager(const engine::Picture& lineArt)
    : _width(lineArt.Width()), _height(lineArt.Height()), _lineArtPixels(lineArt.ToBottomUp()),
      _paintPixels(_lineArtPixels.size(), engine::Rgba8::Transparent()),
      _floodFillPixels(_lineArtPixels.size(), engine::Rgba8::Transparent()),
      _floodFillManager(_lineArtPixels, _width) {}

int ColorTheStoryDataManager::IndexOf(int x, int yFromBottom) const {
    if (x < 0 || x >= _width || yFromBottom < 0 || yFromBottom >= _height) {
        return -1;
    }
    return x + yFromBottom * _width;
}

void ColorTheStoryDataManager::SetPaintPixels(const Pixels& pixels) {
    if (pixels.size() != _lineArtPixels.size()) {
        engine::Log::Error("ColorTheStoryDataManager: refused a brush layer of " +
                           std::to_string(pixels.size()) + " pixels for a " + std::to_string(_width) + " x " +
                           std::to_string(_height) + " page");
        return;
    }
    _paintPixels = pixels;
    EventUpdatePaint.Invoke(_paintPixels);
}

void ColorTheStoryDataManager::PerformFloodFill(int pos, engine::Rgba8 setColor) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= _floodFillPixels.size()) {
        engine::Log::Error("ColorTheStoryDataManager: no fill at pixel " + std::to_string(pos) +
                           " outside the page");
        return;
    }
    _floodFillManager.StartFloodFill(_floodFillPixels, pos, setColor);
    EventUpdateFloodFill.Invoke(_floodFillPixels);
}

bool ColorTheStoryDataManager::Deserialize(const engine::Picture& paintTexture,
                                           const engine::Picture& fillTexture) {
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
    EventUpdatePaint.Invoke(_paintPixels);
    EventUpdateFloodFill.Invoke(_floodFillPixels);
    return true;
}

engine::Picture ColorTheStoryDataManager::PaintPicture() const {
    return engine::Picture::FromBottomUp(_width, _height, _paintPixels);
}

engine::Picture ColorTheStoryDataManager::FloodFillPicture() const {
    return engine::Picture::FromBottomUp(_width, _height, _floodFillPixels);
}

} // namespace marivel::coloring
