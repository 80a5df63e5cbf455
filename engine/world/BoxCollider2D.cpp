#include "engine/world/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    Vec2 p = ToLocal(worldPoint);
    // A small tolerance keeps points on an edge inside despite rounding in the inverse.
    constexpr float kEps = 1e-5f;
    return std::abs(p.x) <= size.x / 2 + kEps && std::abs(p.y) <= size.y / 2 + kEps;
}

} // namespace engine
