/*
 * Builds sprites, each a rectangle of a shared texture with a pivot and a scale, and reads single
 * pixels back through them. The factories all end in the one constructor, and SampleAt maps a 0 to
 * 1 position in the rectangle to a texture pixel.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, Vec2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100), name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::FromPicture(Picture picture, std::string name, Vec2 pivot,
                                            float pixelsPerUnit) {
    // The size has to be read before the picture is moved away.
    SpriteRect rect{0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
    auto texture = Texture::FromPicture(std::move(picture), name);
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    // Create has no such check, so SampleAt tests for a null texture itself.
    if (!texture) {
        return nullptr;
    }
    SpriteRect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, 100.0f, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteRect rect, Vec2 pivot,
                                       float pixelsPerUnit, std::string name) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

Rgba8 Sprite::SampleAt(float u, float v) const {
    if (!texture_) {
        return Rgba8::Transparent();
    }
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    int x = static_cast<int>(std::floor(rect_.x + u * rect_.width));
    // v runs upwards while rows count down, hence 1 - v. With y 10 and height 4, v = 1 gives row
    // 10 and v = 0 gives 14, which the min below brings back to 13, the last row inside.
    int y = static_cast<int>(std::floor(rect_.y + (1 - v) * rect_.height));
    x = std::min(x, static_cast<int>(rect_.x + rect_.width) - 1);
    y = std::min(y, static_cast<int>(rect_.y + rect_.height) - 1);
    return texture_->Pixels().GetPixel(x, y);
}

} // namespace engine
