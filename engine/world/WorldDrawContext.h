#pragma once

#include "engine/core/Math.h"

#include <vector>

struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Renderer;
class Texture;

// What a 2D world renderer needs to draw: the target and the matrix from
// world units to target pixels (y down) of the camera drawing it.
struct WorldDrawContext {
    Renderer* renderer = nullptr;
    Mat4 worldToPixels;

    // A textured quad with world corners in the order bottom-left, top-left,
    // top-right, bottom-right and texture coordinates (u0, v0)-(u1, v1) in
    // 0..1 with v from the TOP of the texture. No texture draws a flat quad.
    void DrawQuad(Texture* texture, const Vec3 corners[4], float u0, float v0, float u1, float v1,
                  Color colour) const;
    // Draws vertices already in target pixels as quads (four vertices each).
    void DrawQuads(Texture* texture, const std::vector<SDL_Vertex>& vertices) const;
};

} // namespace engine
