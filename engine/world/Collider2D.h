#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer2D;

// A 2D shape on an object for tap picking. Shapes are given in the object's
// local space (with `offset`) and follow its transform: position, z rotation
// and scale. A disabled collider, or one on an inactive object, is never hit.
class Collider2D : public Component {
public:
    Vec2 offset;

    // Whether a world point lies inside the shape (edges count as inside).
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;

    // The renderer whose sorting decides which of two overlapping colliders
    // is on top: the one on this object, else the nearest above it.
    Renderer2D* SortingRenderer() const;

protected:
    Vec2 ToLocal(Vec2 worldPoint) const;
};

} // namespace engine
