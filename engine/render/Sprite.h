#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A region of a texture in texture pixels (origin top-left, y down).
struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

// A drawable picture: a texture (a whole picture or a region of a sheet), its
// pivot (0..1, from the bottom-left) and how many pixels make one world unit.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, std::string name = {});

    // A sprite covering the whole of a picture.
    static std::shared_ptr<Sprite> FromPicture(Picture picture, std::string name = {},
                                               Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // A sprite covering the whole of a texture (null for no texture).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteRect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    SpriteRect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The texture's pixel under (u, v) of the sprite rect (0..1, v from the bottom).
    Rgba8 SampleAt(float u, float v) const;

private:
    std::shared_ptr<Texture> texture_;
    SpriteRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
};

} // namespace engine
