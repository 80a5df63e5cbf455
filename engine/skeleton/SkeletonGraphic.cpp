/*
 * Draws a skeleton's current pose and measures its extent. Drawing walks the slots in order, takes
 * each attachment's four corners from the pose and maps them to pixels; quads without shear go
 * straight to the renderer, while the others gather in the vertex and index lists until a flush.
 * The bounds and the hit test use the same corners in local units, so they follow the pose held at
 * the time of the call.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Clamping comes first so that a tint product above 1 cannot wrap round in eight bits; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

SkeletonAnimation* SkeletonGraphic::Skeleton() const {
    return gameObject() ? gameObject()->GetComponent<SkeletonAnimation>() : nullptr;
}

void SkeletonGraphic::Draw(const DrawContext& ctx) {
    SkeletonAnimation* skeleton = Skeleton();
    const SkeletonPose* pose = skeleton ? skeleton->pose() : nullptr;
    if (!pose || !ctx.renderer) {
        return;
    }
    const SkeletonData& data = pose->data();
    SDL_Texture* texture = data.texture ? data.texture->Native(*ctx.renderer) : nullptr;
    if (!texture) {
        return;
    }
    const float tw = static_cast<float>(data.texture->Width());
    const float th = static_cast<float>(data.texture->Height());
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < pose->slots().size(); ++i) {
        Vec2 corners[4];
        // False means the slot shows nothing; past this check slot.attachment is not negative and
        // can index the attachments below.
        if (!pose->AttachmentCorners(i, corners)) {
            continue;
        }
        const SkeletonPose::Slot& slot = pose->slots()[i];
        const SDL_Color c{Channel(color.r * slot.color.r), Channel(color.g * slot.color.g),
                          Channel(color.b * slot.color.b), Channel(color.a * slot.color.a * ctx.alpha)};
        if (c.a == 0) {
            continue;
        }
        const SpriteRect& r = data.attachments[static_cast<std::size_t>(slot.attachment)].region;
        // Texture rows run top-down; corners go bottom-left, top-left, top-right, bottom-right.
        const float u0 = r.x / tw, u1 = (r.x + r.width) / tw;
        // Pixels become fractions of the sheet: a region 32 high at y 64 on a sheet 256 high spans
        // 0.25 to 0.375.
        const float vTop = r.y / th, vBottom = (r.y + r.height) / th;
        const SDL_FPoint uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        Vec2 px[4];
        for (int k = 0; k < 4; ++k) {
            Vec3 p = ctx.localToPixels.TransformPoint({corners[k].x, corners[k].y, 0});
            px[k] = {p.x, p.y};
        }
        // A quad that is still a rectangle (no shear) is drawn as a turned
        // picture, which the software renderer does far faster than triangles;
        // the queued triangles go first so the draw order holds.
        const Vec2 across{px[2].x - px[1].x, px[2].y - px[1].y};
        const Vec2 down{px[0].x - px[1].x, px[0].y - px[1].y};
        const float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
        // This equals w * h times the cosine of the corner's angle, so the limit below accepts
        // about 0.06 degrees off square at any size.
        const float dot = across.x * down.x + across.y * down.y;
        if (w > 0 && h > 0 && std::abs(dot) <= 1e-3f * w * h && r.width > 0 && r.height > 0) {
            Flush(ctx, texture);
            const double degrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
            // The sign of the cross product tells a flip from a turn: across (10, 0) and down (0,
            // 5) give 50, and turning both keeps it positive, but flipping across to (-10, 0)
            // gives -50.
            const bool mirrored = across.x * down.y - across.y * down.x < 0;
            const PixelRect source{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                   static_cast<int>(r.height)};
            ctx.renderer->DrawRectRotated(texture, source, (px[0].x + px[2].x) / 2, (px[0].y + px[2].y) / 2,
                                          w, h, degrees, mirrored, Rgba8{c.r, c.g, c.b, c.a});
            continue;
        }
        // Indices count from this quad's first vertex: a second queued quad starts at 4 and adds
        // 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            vertices_.push_back(SDL_Vertex{{px[k].x, px[k].y}, c, uv[k]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(base + k);
        }
    }
    Flush(ctx, texture);
}

void SkeletonGraphic::Flush(const DrawContext& ctx, SDL_Texture* texture) {
    if (!indices_.empty()) {
        ctx.renderer->DrawTriangles(texture, vertices_, indices_);
    }
    // Without this the triangles already drawn would be drawn again by the next flush.
    vertices_.clear();
    indices_.clear();
}

Rect SkeletonGraphic::LocalBounds() const {
    SkeletonAnimation* skeleton = Skeleton();
    const SkeletonPose* pose = skeleton ? skeleton->pose() : nullptr;
    if (!pose) {
        return {};
    }
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    // lowest() is needed because min() is the smallest positive float, which would spoil boxes
    // lying wholly below zero.
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    bool any = false;
    for (std::size_t i = 0; i < pose->slots().size(); ++i) {
        Vec2 corners[4];
        if (!pose->AttachmentCorners(i, corners)) {
            continue;
        }
        any = true;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

Rect SkeletonGraphic::WorldBounds() const {
    const Rect local = LocalBounds();
    const Mat4 toWorld = gameObject()->transform().LocalToWorld();
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    // Any corner can become the extreme once the object is turned, so all four are mapped: a 2 by
    // 2 box at 45 degrees spans about 2.83 each way.
    for (Vec2 p : {local.min(), Vec2{local.x, local.y + local.height}, local.max(),
                   Vec2{local.x + local.width, local.y}}) {
        Vec3 w = toWorld.TransformPoint({p.x, p.y, 0});
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 SkeletonGraphic::WorldPosition() const {
    return gameObject()->transform().position();
}

bool SkeletonGraphic::HitTestLocal(Vec2 local) const {
    // The whole bounding box counts, gaps between attachments included.
    return LocalBounds().Contains(local);
}

} // namespace engine
