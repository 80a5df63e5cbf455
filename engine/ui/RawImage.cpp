/*
 * Draws the part of a texture chosen by uvRect over the object's rectangle, tinted by color, or
 * nothing when no native texture is available.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Draw(const DrawContext& ctx) {
    if (!texture) {
        return;
    }
    SDL_Texture* native = texture->Native(*ctx.renderer);
    if (!native) {
        return;
    }
    Rect r = rectTransform()->rect();
    ctx.DrawQuad(native, r.x, r.y, r.x + r.width, r.y + r.height, uvRect.x, uvRect.y, uvRect.x + uvRect.width,
                 uvRect.y + uvRect.height, color);
}

} // namespace engine
