#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <vector>

namespace engine {

class SkeletonAnimation;

// Draws the posed skeleton of the SkeletonAnimation on its object as
// textured triangles, in the canvas's hierarchy order (so it moves with the
// art around it), each attachment tinted by its slot's colour and the
// graphic's colour. Skeleton units are the object's local units. It takes no
// pointer hits unless raycastTarget is set, and then within its bounds.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }

    void Draw(const DrawContext& context) override;
    bool HitTestLocal(Vec2 local) const override;

    // The posed attachments' bounding box in local units; empty without any.
    Rect LocalBounds() const;
    // The bounding box in world space, and its centre.
    Rect WorldBounds() const;
    Vec3 WorldPosition() const;

    std::string TypeName() const override { return "SkeletonGraphic"; }

private:
    SkeletonAnimation* Skeleton() const;
    void Flush(const DrawContext& context, SDL_Texture* texture);
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
