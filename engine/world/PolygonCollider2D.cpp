/*
 * Builds a convex outline from a sprite's solid pixels and tests points against the stored
 * polygon. The outline is gathered in pixels, reduced to its hull, then shifted by the pivot and
 * scaled to local units. The point test accepts any simple outline, not just the hulls made here.
 */
#include "engine/world/PolygonCollider2D.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

// Positive when o, a, b turn left, negative when they turn right, zero when they lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; counter-clockwise, no repeated end point.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) {
        return pts;
    }
    // Each point is pushed at most once per chain, so twice the count is always enough room.
    std::vector<Vec2> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Drops the last point while it makes a right turn or lies on a straight run, so only true
        // corners stay.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    // The upper chain runs back from right to left; t stops it from popping the end of the lower
    // chain.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = pts[i - 1];
    }
    // The upper chain ends by pushing the first point again, so that copy is cut off.
    hull.resize(k - 1);
    return hull;
}

} // namespace

std::vector<Vec2> PolygonCollider2D::OutlineOf(const Sprite& sprite, std::uint8_t alphaThreshold) {
    if (!sprite.texture()) {
        return {};
    }
    const Picture& pixels = sprite.texture()->Pixels();
    SpriteRect r = sprite.rect();
    int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // Corners of every solid pixel on the left or right end of its row: the
    // hull of those is the hull of all solid pixels, at a fraction of the cost.
    std::vector<Vec2> corners;
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            if (pixels.GetPixel(x0 + x, y0 + y).a > alphaThreshold) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
        }
        if (first < 0) {
            continue;
        }
        // Sprite pixels with y from the bottom of the rect.
        float top = static_cast<float>(h - y), bottom = static_cast<float>(h - y - 1);
        // last + 1 is the right edge of the last solid pixel: a lone pixel at column 3 spans x 3
        // to 4.
        for (float x : {static_cast<float>(first), static_cast<float>(last + 1)}) {
            corners.push_back({x, top});
            corners.push_back({x, bottom});
        }
    }
    auto hull = ConvexHull(std::move(corners));
    float ppu = sprite.pixelsPerUnit();
    Vec2 pivotPx{sprite.pivot().x * r.width, sprite.pivot().y * r.height};
    for (auto& p : hull) {
        p = (p - pivotPx) / ppu;
    }
    return hull;
}

void PolygonCollider2D::SetFromSprite(const Sprite& sprite, std::uint8_t alphaThreshold) {
    points = OutlineOf(sprite, alphaThreshold);
}

bool PolygonCollider2D::OverlapPoint(Vec2 worldPoint) const {
    if (points.size() < 3) {
        return false;
    }
    Vec2 p = ToLocal(worldPoint);
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        // Counting only one end as above makes a vertex shared by two edges count once, and skips
        // level edges, which would divide by zero below.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            // Each edge crossed to the right of the point flips the result, so an odd count means
            // inside.
            if (p.x < x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

} // namespace engine
