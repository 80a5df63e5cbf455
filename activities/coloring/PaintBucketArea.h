#pragma once

#include "activities/coloring/ColoringLayerArea.h"

#include <vector>

namespace marivel::coloring {

// The lowest layer: a display copy of the committed bucket-fill layer.
class PaintBucketArea : public ColoringLayerArea {
public:
    void Initialize(int width, int height);
    const std::vector<engine::Rgba8>& GetPaintedArea() const { return _pixels; }
    // Copies the changed rectangle of the committed layer and uploads it. A layer of another
    // size is refused (logged).
    void UpdateTexture(const std::vector<engine::Rgba8>& pixels, LayerRect changed);
    void Dispose() override;

    std::string TypeName() const override { return "ColorTheStory.PaintBucketArea"; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<engine::Rgba8> _pixels;
};

} // namespace marivel::coloring
