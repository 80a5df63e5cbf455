/*
 * Tests a point against the circle in world space, so that unequal scale changes the radius but
 * not the shape.
 */
#include "engine/world/CircleCollider2D.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 CircleCollider2D::WorldCentre() const {
    return transform().TransformPoint({offset.x, offset.y, 0}).xy();
}

float CircleCollider2D::WorldRadius() const {
    Vec3 s = transform().lossyScale();
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
    float r = WorldRadius();
    Vec2 d = worldPoint - WorldCentre();
    // Comparing squares avoids a root; the small relative margin keeps points on the rim inside
    // despite rounding.
    return d.x * d.x + d.y * d.y <= r * r * (1 + 1e-6f);
}

} // namespace engine
