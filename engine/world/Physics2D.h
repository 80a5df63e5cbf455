#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider2D;

// Point queries over the 2D colliders of every active object.
class Physics2D {
public:
    // The top-most enabled collider containing the world point: the one whose
    // renderer (on its object or above) draws last (sorting layer, order in
    // layer, then hierarchy order); colliders with no renderer count as below
    // every rendered one, in hierarchy order. Null when none contains it.
    static Collider2D* OverlapPoint(Vec2 worldPoint);
    // Every collider containing the point, top-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);
};

} // namespace engine
