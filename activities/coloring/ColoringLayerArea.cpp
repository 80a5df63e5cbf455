/*
 * Owns the texture that shows one layer: CreateTexture sizes it and hands it to the image as a
 * sprite, then WriteRect updates changed parts.
 */
#include "activities/coloring/ColoringLayerArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace marivel::coloring {

void ColoringLayerArea::CreateTexture(int width, int height) {
    _texture2D = engine::Texture::FromPicture(engine::Picture(width, height), gameObject()->name());
    if (_image) {
        _image->setSprite(
            engine::Sprite::Create(_texture2D, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                   {0.0f, 0.0f}, 100.0f, gameObject()->name()));
    }
}

void ColoringLayerArea::WriteRect(std::span<const engine::Rgba8> pixels, LayerRect rect) {
    // Writes before CreateTexture or after Dispose are ignored, as are empty rectangles.
    if (_texture2D && !rect.Empty()) {
        _texture2D->SetBottomUpRect(pixels, rect.x, rect.y, rect.width, rect.height);
    }
}

// Takes the sprite off the image before releasing this object's hold on the texture.
void ColoringLayerArea::Dispose() {
    if (_image) {
        _image->setSprite(nullptr);
    }
    _texture2D.reset();
}

} // namespace marivel::coloring
