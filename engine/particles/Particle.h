#pragma once

#include "engine/core/Math.h"

namespace engine {

// One live particle, in world space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float size = 1;
    float rotation = 0;        // degrees
    float angularVelocity = 0; // degrees per second
    Color startColour;
    float age = 0;
    float lifetime = 1;
};

} // namespace engine
