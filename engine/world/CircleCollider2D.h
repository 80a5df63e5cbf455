#pragma once

#include "engine/world/Collider2D.h"

namespace engine {

// A circle of `radius` around `offset`. It stays a circle under unequal
// scale: the world radius is radius times the larger of |scale x| and |scale y|.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Vec2 WorldCentre() const;
    float WorldRadius() const;
    bool OverlapPoint(Vec2 worldPoint) const override;
    std::string TypeName() const override { return "CircleCollider2D"; }
};

} // namespace engine
