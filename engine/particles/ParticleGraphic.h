#pragma once

#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

class ParticleSystem;

// Draws the particle systems of its object and its descendants as part of a UI
// canvas, in the canvas's order, so an effect can burst over a screen's windows
// rather than under them in the 2D world. Particle positions, speeds and sizes
// are then in the canvas's world units. It takes no pointer hits.
class ParticleGraphic : public Graphic {
public:
    ParticleGraphic() { raycastTarget = false; }

    void Draw(const DrawContext& context) override;
    bool HitTestLocal(Vec2) const override { return false; }

    std::string TypeName() const override { return "ParticleGraphic"; }

protected:
    void Awake() override;

private:
    std::vector<ParticleSystem*> Systems() const;
};

} // namespace engine
