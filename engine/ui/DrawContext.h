#pragma once

#include "engine/core/Math.h"

#include <vector>

struct SDL_Texture;
struct SDL_Color;

namespace engine {

class Renderer;
class Texture;

// What a graphic needs to emit its triangles: the renderer, the matrix from
// the graphic's local space to target pixels (y down) and the alpha of the
// canvas groups above it.
struct DrawContext {
    Renderer* renderer = nullptr;
    Mat4 localToPixels;
    float alpha = 1;

    // A textured (or, with no texture, flat) polygon fan in local space.
    void DrawFan(SDL_Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                 Color colour) const;
    // An axis-aligned local rectangle with uv (u0,v0)-(u1,v1), v from the bottom. `pixels` is
    // the texture's picture when the caller has it: the software target then stretches the whole
    // picture itself (Renderer::DrawUniformRect, Renderer::DrawRect), with SDL's own pixels.
    void DrawQuad(SDL_Texture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                  float v1, Color colour, const Texture* pixels = nullptr) const;

private:
    void DrawFanOf(SDL_Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                   Color colour, const Texture* pixels) const;
    bool DrawAsRect(SDL_Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                    SDL_Color colour, const Texture* pixels = nullptr) const;
};

} // namespace engine
