#pragma once

#include "activities/coloring/FloodFillManager.h"
#include "activities/coloring/LayerRect.h"
#include "activities/coloring/PixelDiff.h"
#include "engine/core/Event.h"
#include "engine/render/Picture.h"
#include "engine/render/Rgba8.h"

#include <memory>
#include <span>
#include <vector>

namespace marivel::coloring {

// The colouring page's committed layer state: the thresholded line art (the reference), the
// brush layer and the bucket-fill layer, all W x H and bottom-up. Every committed change is
// announced with the layer and the rectangle that changed, so the shown layers copy and upload
// only that.
class ColorTheStoryDataManager {
public:
    using Pixels = std::vector<engine::Rgba8>;

    engine::Event<const Pixels&, LayerRect> EventUpdatePaint;
    engine::Event<const Pixels&, LayerRect> EventUpdateFloodFill;

    // `lineArt` is the thresholded line layer (lines opaque black, paper transparent), top-down
    // as every Picture is.
    explicit ColorTheStoryDataManager(const engine::Picture& lineArt);
    ColorTheStoryDataManager(const ColorTheStoryDataManager&) = delete;
    ColorTheStoryDataManager& operator=(const ColorTheStoryDataManager&) = delete;

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    const Pixels& GetLineArtPixels() const { return *_lineArtPixels; }
    const Pixels& GetPaintPixels() const { return _paintPixels; }
    const Pixels& GetFloodFillPixels() const { return _floodFillPixels; }
    // The pixel index of a point counted from the bottom-left, or -1 outside the picture.
    int IndexOf(int x, int yFromBottom) const;

    // Stores a copy of the whole brush layer. A layer of another size raises
    // std::invalid_argument, so a history drops the command that tried it.
    void SetPaintPixels(std::span<const engine::Rgba8> pixels);
    // Writes one side of a brush change into the committed layer and announces its bounds.
    void ApplyPaint(const PixelDiff& diff, bool newSide);
    // Fills the tapped pixel's area of the bucket layer, then raises EventUpdateFloodFill. An
    // index outside the picture raises std::out_of_range ("Less than 0!" / "Too large index!").
    void PerformFloodFill(int pos, engine::Rgba8 setColor);
    // Replaces both committed layers by saved pictures. Pictures of another size than the line
    // art are refused (logged, false) and the layers stay as they were.
    bool Deserialize(const engine::Picture& paintTexture, const engine::Picture& fillTexture);
    // The committed layers as pictures, for saving.
    engine::Picture PaintPicture() const;
    engine::Picture FloodFillPicture() const;

    // The picture as exported: line art over brush over fill over white paper, framed by a
    // black border inside a white margin (sizes below 0 count as 0).
    engine::Picture CreateImageTexture2D(int whiteBorderSize, int blackBorderSize) const;
    // Fills columns startX .. startX + width - 1 and rows startY .. startY + height - 1 of an
    // array whose rows are originalWidth long; the part outside the array is skipped.
    static void SetRectanglePixels(std::span<engine::Rgba8> pixels, int originalWidth, int startX, int startY,
                                   int width, int height, engine::Rgba8 color);
    // The last colour of the list whose alpha is 255, or the first colour when none is.
    static engine::Rgba8 GetLastOpaqueColor(std::span<const engine::Rgba8> colors);

private:
    int _width;
    int _height;
    std::shared_ptr<const Pixels> _lineArtPixels;
    Pixels _paintPixels;
    Pixels _floodFillPixels;
    FloodFillManager _floodFillManager;
};

} // namespace marivel::coloring
