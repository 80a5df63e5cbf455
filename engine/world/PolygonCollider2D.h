#pragma once

#include "engine/render/Sprite.h"
#include "engine/world/Collider2D.h"

#include <vector>

namespace engine {

// A polygon (points in local space, in order, closed implicitly); the
// inside follows the even-odd rule, so concave outlines work too.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

    // Sets the points to the convex hull of the sprite's pixels whose alpha is
    // above `alphaThreshold` (0..255), in the sprite's local units (its pivot
    // and pixels per unit). A sprite with no such pixel gives no points.
    void SetFromSprite(const Sprite& sprite, std::uint8_t alphaThreshold = 0);
    static std::vector<Vec2> OutlineOf(const Sprite& sprite, std::uint8_t alphaThreshold);

    bool OverlapPoint(Vec2 worldPoint) const override;
    std::string TypeName() const override { return "PolygonCollider2D"; }
};

} // namespace engine
