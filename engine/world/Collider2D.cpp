/*
 * Shared helpers for collider shapes: bringing a world point into shape space and finding the
 * renderer that ranks a collider.
 */
#include "engine/world/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/world/Renderer2D.h"

namespace engine {

Vec2 Collider2D::ToLocal(Vec2 worldPoint) const {
    // The offset is in local units, so it comes off after the inverse transform.
    return transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0}).xy() - offset;
}

Renderer2D* Collider2D::SortingRenderer() const {
    return gameObject() ? gameObject()->GetComponentInParent<Renderer2D>() : nullptr;
}

} // namespace engine
