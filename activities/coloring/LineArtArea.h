#pragma once

#include "activities/coloring/ColoringLayerArea.h"
#include "engine/render/Picture.h"

#include <vector>

namespace marivel::coloring {

// The top layer: the line art thresholded to opaque black lines on transparent paper. Its
// picture is the reference of the brush and bucket layers and of the page's data.
class LineArtArea : public ColoringLayerArea {
public:
    void Initialize(const engine::Picture& lineArt);
    // The thresholded picture (top-down, as pictures are).
    engine::Picture ReferencePicture() const;
    const std::vector<engine::Rgba8>& GetPaintedArea() const { return _pixels; }
    // True for an index inside the picture whose pixel is paper.
    bool IsPixelValidFillSpot(int pos) const;
    void Dispose() override;

    std::string TypeName() const override { return "ColorTheStory.LineArtArea"; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<engine::Rgba8> _pixels;
};

} // namespace marivel::coloring
