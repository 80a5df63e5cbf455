#pragma once

#include "activities/coloring/LayerRect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Rgba8.h"

#include <memory>
#include <span>

namespace engine {
class Image;
class Texture;
} // namespace engine

namespace marivel::coloring {

// What the three layers of the colouring page share: a picture of the page's size shown in the
// scene's image through a sprite covering all of it (pivot (0, 0), 100 pixels per unit). A
// change of a rectangle is written into the picture, which uploads only that rectangle.
class ColoringLayerArea : public engine::Component {
public:
    // Set in the scene: the image that shows the layer.
    engine::Ref<engine::Image> _image;

    const std::shared_ptr<engine::Texture>& GetTexture2D() const { return _texture2D; }
    // Destroys the layer's picture and lets go of it; the pixels become an empty array.
    virtual void Dispose();

protected:
    // A transparent w x h picture, shown in the image.
    void CreateTexture(int width, int height);
    // Writes a rectangle of bottom-up pixels into the picture.
    void WriteRect(std::span<const engine::Rgba8> pixels, LayerRect rect);

    std::shared_ptr<engine::Texture> _texture2D;
};

} // namespace marivel::coloring
