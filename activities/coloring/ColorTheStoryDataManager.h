#pragma once

#include "activities/coloring/FloodFillManager.h"
#include "engine/core/Event.h"
#include "engine/render/Picture.h"
#include "engine/render/Rgba8.h"

#include <vector>

namespace marivel::coloring {

// The colouring page's committed layer state: the thresholded line art (the reference), the
// brush layer and the bucket-fill layer, all W x H and bottom-up. Every committed change is
// announced with the new pixels so the shown layers follow.
class ColorTheStoryDataManager {
public:
    using Pixels = std::vector<engine::Rgba8>;

    engine::Event<const Pixels&> EventUpdatePaint;
    engine::Event<const Pixels&> EventUpdateFloodFill;

    // `lineArt` is the thresholded line layer (lines opaque black, paper transparent), top-down
    // as every Picture is.
    explicit ColorTheStoryDataManager(const engine::Picture& lineArt);

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    const Pixels& GetLineArtPixels() const { return _lineArtPixels; }
    const Pixels& GetPaintPixels() const { return _paintPixels; }
    const Pixels& GetFloodFillPixels() const { return _floodFillPixels; }
    // The pixel index of a point counted from the bottom-left, or -1 outside the picture.
    int IndexOf(int x, int yFromBottom) const;

    // Stores a copy of the brush layer. A layer of another size is refused (logged).
    void SetPaintPixels(const Pixels& pixels);
    // Fills the tapped pixel's area of the bucket layer, then raises EventUpdateFloodFill. An
    // index outside the picture is refused (logged).
    void PerformFloodFill(int pos, engine::Rgba8 setColor);
    // Replaces both committed layers by saved pictures. Pictures of another size than the line
    // art are refused (logged) and the layers stay as they were.
    bool Deserialize(const engine::Picture& paintTexture, const engine::Picture& fillTexture);
    // The committed layers as pictures, for saving.
    engine::Picture PaintPicture() const;
    engine::Picture FloodFillPicture() const;

private:
    int _width;
    int _height;
    Pixels _lineArtPixels;
    Pixels _paintPixels;
    Pixels _floodFillPixels;
    FloodFillManager _floodFillManager;
};

} // namespace marivel::coloring
