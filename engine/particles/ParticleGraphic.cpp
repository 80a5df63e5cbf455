/*
 * Lends a UI canvas the drawing of the particle systems found below its object. Awake flags them
 * as canvas-drawn, and Draw combines the canvas's matrix with the inverse of this object's, so
 * that world positions land on canvas pixels.
 */
#include "engine/particles/ParticleGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/world/WorldDrawContext.h"

namespace engine {

void ParticleGraphic::Awake() {
    Graphic::Awake();
    for (ParticleSystem* system : Systems()) {
        system->drawnByCanvas = true;
    }
}

std::vector<ParticleSystem*> ParticleGraphic::Systems() const {
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleGraphic::Draw(const DrawContext& context) {
    // The canvas hands over local space -> pixels; particles live in world space.
    WorldDrawContext world;
    world.renderer = context.renderer;
    world.worldToPixels = context.localToPixels * transform().LocalToWorld().Inverse();
    for (ParticleSystem* system : Systems()) {
        // Flagged again on each draw, since a system may have been added after Awake.
        system->drawnByCanvas = true;
        if (system->isActiveAndEnabled()) {
            system->Draw(world);
        }
    }
}

} // namespace engine
