/*
 * Draws a sprite as one textured quad. The local rectangle comes from the sprite's pixel size,
 * pivot and pixels per unit, is mirrored if asked, and goes through the object's transform before
 * the draw context takes it to pixels.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace engine {

void SpriteRenderer::SetPicture(Picture picture, float pixelsPerUnit) {
    sprite = Sprite::FromPicture(std::move(picture), gameObject() ? gameObject()->name() : std::string{},
                                 {0.5f, 0.5f}, pixelsPerUnit);
}

SpriteRenderer::LocalRect SpriteRenderer::LocalBounds() const {
    if (!sprite) {
        return {};
    }
    SpriteRect r = sprite->rect();
    float ppu = sprite->pixelsPerUnit();
    float w = r.width / ppu, h = r.height / ppu;
    // The pivot is a fraction of the size: 200 pixels at 100 per unit with pivot 0.25 spans x -0.5
    // to 1.5.
    float x0 = -sprite->pivot().x * w, y0 = -sprite->pivot().y * h;
    return {x0, y0, x0 + w, y0 + h};
}

void SpriteRenderer::Draw(const WorldDrawContext& context) {
    if (!sprite || !sprite->texture() || sprite->texture()->Width() <= 0) {
        return;
    }
    LocalRect b = LocalBounds();
    // Flipping mirrors about the pivot, i.e. the local origin.
    float x0 = flipX ? -b.x0 : b.x0, x1 = flipX ? -b.x1 : b.x1;
    float y0 = flipY ? -b.y0 : b.y0, y1 = flipY ? -b.y1 : b.y1;
    const Mat4 m = transform().LocalToWorld();
    // A flip negates the coordinates but keeps the corner order, so each corner keeps its texture
    // coordinate and the image mirrors with the shape.
    const Vec3 corners[4] = {m.TransformPoint({x0, y0, 0}), m.TransformPoint({x0, y1, 0}),
                             m.TransformPoint({x1, y1, 0}), m.TransformPoint({x1, y0, 0})};
    const auto& texture = sprite->texture();
    SpriteRect r = sprite->rect();
    float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    context.DrawQuad(texture.get(), corners, r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th,
                     color);
}

} // namespace engine
