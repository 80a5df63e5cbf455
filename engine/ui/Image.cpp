/*
 * Draws a sprite or a flat colour into the object's rectangle and answers hit and opacity queries
 * about it. DrawRect gives the area really painted, and the drawing and both queries share it so
 * that they agree when the aspect is preserved. Full images go out as one quad; partly filled ones
 * become a polygon drawn as a fan, with texture coordinates interpolated from each point's place
 * in the area. A sprite name that was not found turns off drawing, hits and opacity alike.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Image::SetSpriteByName(const std::string& name) {
    sprite = SpriteLibrary::Find(name);
    // Kept apart from a null sprite, which alone would draw as a flat colour.
    missingSprite_ = sprite == nullptr;
    if (missingSprite_) {
        Log::Error("Image " + (gameObject() ? gameObject()->Path() : std::string("?")) +
                   ": no sprite named \"" + name + "\"");
    }
}

void Image::SetNativeSize() {
    if (sprite) {
        rectTransform()->setSizeDelta({sprite->rect().width, sprite->rect().height});
    }
}

Rect Image::DrawRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->rect().height <= 0 || r.height <= 0) {
        return r;
    }
    // A 200 x 100 sprite in a 100 x 100 rectangle has aspect 2 against 1, so it keeps the width,
    // gets height 50 and starts 25 up.
    float spriteAspect = sprite->rect().width / sprite->rect().height;
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

namespace {
// The point where a ray from the centre of r at angle a (radians, 0 = right,
// counter-clockwise) leaves r.
Vec2 RayToEdge(const Rect& r, float a) {
    Vec2 c = r.center();
    float dx = std::cos(a), dy = std::sin(a);
    float hw = r.width / 2, hh = r.height / 2;
    // Distances along the ray to a side and to the top or bottom; the nearer one is where it
    // leaves. A ray nearly parallel to an edge gets a huge distance instead of a division by zero.
    float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
    float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}
} // namespace

void Image::Draw(const DrawContext& ctx) {
    if (missingSprite_) {
        return;
    }
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite && sprite->texture()) {
        texture = sprite->texture()->Native(*ctx.renderer);
        // Going on with a null texture would draw a flat colour, as for an image without a sprite.
        if (!texture) {
            return;
        }
        auto tw = static_cast<float>(sprite->texture()->Width());
        auto th = static_cast<float>(sprite->texture()->Height());
        SpriteRect sr = sprite->rect();
        u0 = sr.x / tw;
        u1 = (sr.x + sr.width) / tw;
        // Sprite rows count from the top of the texture but v grows upwards: y 64 and height 64 in
        // a texture 256 high give v1 = 0.75 and v0 = 0.5.
        v1 = 1 - sr.y / th;
        v0 = 1 - (sr.y + sr.height) / th;
    }
    Rect r = DrawRect();
    auto uvAt = [&](Vec2 p) {
        float fu = r.width != 0 ? (p.x - r.x) / r.width : 0;
        float fv = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return Vec2{u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv};
    };
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == Type::Simple || amount >= 1) {
        ctx.DrawQuad(texture, r.x, r.y, r.x + r.width, r.y + r.height, u0, v0, u1, v1, color,
                     texture ? sprite->texture().get() : nullptr);
        return;
    }
    if (amount <= 0) {
        return;
    }
    std::vector<Vec2> points;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod == FillMethod::Horizontal) {
            f.width = r.width * amount;
            if (fillOrigin == 1) {
                f.x = r.x + r.width - f.width;
            }
        } else {
            f.height = r.height * amount;
            if (fillOrigin == 1) {
                f.y = r.y + r.height - f.height;
            }
        }
        points = {{f.x, f.y}, {f.x, f.y + f.height}, {f.x + f.width, f.y + f.height}, {f.x + f.width, f.y}};
    } else {
        // A sweep from the origin side, clockwise or not, through amount of a full turn.
        constexpr float pi = std::numbers::pi_v<float>;
        float start = std::array<float, 4>{-pi / 2, 0, pi / 2, pi}[std::clamp(fillOrigin, 0, 3)];
        // Angles from here on are relative to start, negative when clockwise. A quarter clockwise
        // from the bottom sweeps -pi/2 and ends at the left; the points are the centre, bottom
        // middle, bottom-left corner and left middle.
        float sweep = amount * 2 * pi * (fillClockwise ? -1.0f : 1.0f);
        points.push_back(r.center());
        // Corner angles are added so the polygon follows the rectangle's edges.
        std::vector<float> angles{0};
        Vec2 c = r.center();
        for (Vec2 corner : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
            float a = std::atan2(corner.y - c.y, corner.x - c.x) - start;
            // Subtracting start can leave a corner's angle whole turns away from the sweep's
            // range, so its equivalents are tried. The sweep is short of a full turn here, so at
            // most one fits.
            for (int k = -2; k <= 2; ++k) {
                float t = a + k * 2 * pi;
                if ((sweep < 0 && t < 0 && t > sweep) || (sweep > 0 && t > 0 && t < sweep)) {
                    angles.push_back(t);
                }
            }
        }
        angles.push_back(sweep);
        // The fan needs the edge points in sweep order, so a clockwise sweep sorts downwards.
        std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
        for (float a : angles) {
            points.push_back(RayToEdge(r, start + a));
        }
    }
    std::vector<Vec2> uvs;
    for (auto& p : points) {
        uvs.push_back(uvAt(p));
    }
    ctx.DrawFan(texture, points, uvs, color);
}

std::optional<Rect> Image::OpaqueLocalRect() const {
    if (missingSprite_ || color.a < 1 || (type == Type::Filled && fillAmount < 1)) {
        return std::nullopt;
    }
    if (sprite) {
        const auto& texture = sprite->texture();
        const SpriteRect sr = sprite->rect();
        // The drawn region: the sprite's rectangle widened to whole pixels, so no edge pixel is missed.
        const TextureRect region{
            static_cast<int>(std::floor(sr.x)), static_cast<int>(std::floor(sr.y)),
            static_cast<int>(std::ceil(sr.x + sr.width)) - static_cast<int>(std::floor(sr.x)),
            static_cast<int>(std::ceil(sr.y + sr.height)) - static_cast<int>(std::floor(sr.y))};
        if (!texture || !texture->IsOpaque(region)) {
            return std::nullopt;
        }
    }
    // The painted area only, so the bands that preserveAspect leaves free are not claimed as
    // covered.
    return DrawRect();
}

bool Image::HitTestLocal(Vec2 local) const {
    if (missingSprite_) {
        return false;
    }
    // Without a threshold those free bands take hits too; with one, the point must lie in the
    // painted area.
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) {
        return true;
    }
    Rect r = DrawRect();
    if (!r.Contains(local) || r.width <= 0 || r.height <= 0) {
        return false;
    }
    Rgba8 px = sprite->SampleAt((local.x - r.x) / r.width, (local.y - r.y) / r.height);
    // With a threshold of 0.5, alpha 128 (0.502) hits and 127 (0.498) does not.
    return px.a / 255.0f >= alphaHitTestMinimumThreshold;
}

} // namespace engine
