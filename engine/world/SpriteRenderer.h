#pragma once

#include "engine/render/Sprite.h"
#include "engine/world/Renderer2D.h"

#include <memory>

namespace engine {

// Draws a sprite (a picture or a region of a sheet) at its object's
// transform: the sprite's rectangle in pixels divided by its pixels per unit
// gives the size in world units, placed around the sprite's pivot. Colour
// tints it; flips mirror it about the pivot. No sprite draws nothing.
class SpriteRenderer : public Renderer2D {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // Shortcut: a sprite covering the whole picture, pivot in the middle.
    void SetPicture(Picture picture, float pixelsPerUnit = 100.0f);

    // The sprite's rectangle in the object's local space (world units before
    // the transform); (0,0,0,0) without a sprite.
    struct LocalRect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    LocalRect LocalBounds() const;

    void Draw(const WorldDrawContext& context) override;
    std::string TypeName() const override { return "SpriteRenderer"; }
};

} // namespace engine
