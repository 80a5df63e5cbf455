#pragma once

#include "engine/world/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on `offset` in local space; rotated and
// scaled with the transform.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 worldPoint) const override;
    std::string TypeName() const override { return "BoxCollider2D"; }
};

} // namespace engine
