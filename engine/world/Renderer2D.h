#pragma once

#include "engine/core/Component.h"
#include "engine/world/WorldDrawContext.h"

#include <string>

namespace engine {

// The base of everything the 2D world draws (sprites, particles). Cameras
// draw them sorted by sorting layer, then order in layer, then hierarchy
// order (later objects on top). Tap picking uses the same order.
class Renderer2D : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Set when a UI canvas draws this renderer in its own order (a particle
    // graphic); the world's cameras then leave it out.
    bool drawnByCanvas = false;

    int SortingLayerValue() const;

    // Emits this renderer's triangles.
    virtual void Draw(const WorldDrawContext& context) = 0;
};

} // namespace engine
