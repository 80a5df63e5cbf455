/*
 * Turns world quads into pixel-space vertices and hands them to the renderer as indexed triangles.
 * DrawQuad transforms and colours four corners, then passes them to DrawQuads, which also takes
 * larger batches that are already in pixels.
 */
#include "engine/world/WorldDrawContext.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Indices of quads (0,1,2)(0,2,3), grown on demand and shared by every draw.
const std::vector<int>& QuadIndices(std::size_t quads) {
    static std::vector<int> indices;
    // Only the quads not yet covered are appended, so the list may be longer than asked for and
    // callers take just the first quads * 6. Quad 1 adds 4, 5, 6, 4, 6, 7.
    std::size_t have = indices.size() / 6;
    for (std::size_t q = have; q < quads; ++q) {
        int b = static_cast<int>(q * 4);
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return indices;
}
} // namespace

void WorldDrawContext::DrawQuad(Texture* texture, const Vec3 corners[4], float u0, float v0, float u1,
                                float v1, Color colour) const {
    if (!renderer) {
        return;
    }
    SDL_Color c{Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)};
    // Tested after rounding, so an alpha too small to reach 1 of 255 is skipped as well.
    if (c.a == 0) {
        return;
    }
    const float us[4] = {u0, u0, u1, u1};
    // The corners start at the bottom left while v runs down from the top, so the bottom corners
    // take v1.
    const float vs[4] = {v1, v0, v0, v1};
    std::vector<SDL_Vertex> vertices(4);
    for (int i = 0; i < 4; ++i) {
        Vec3 p = worldToPixels.TransformPoint(corners[i]);
        vertices[i].position = {p.x, p.y};
        vertices[i].color = c;
        vertices[i].tex_coord = {us[i], vs[i]};
    }
    DrawQuads(texture, vertices);
}

void WorldDrawContext::DrawQuads(Texture* texture, const std::vector<SDL_Vertex>& vertices) const {
    if (!renderer || vertices.size() < 4) {
        return;
    }
    // Rounds down, so leftover vertices that do not fill a quad are not drawn.
    std::size_t quads = vertices.size() / 4;
    SDL_Texture* native = texture ? texture->Native(*renderer) : nullptr;
    const auto& indices = QuadIndices(quads);
    renderer->DrawTriangles(native, std::span<const SDL_Vertex>(vertices.data(), quads * 4),
                            std::span<const int>(indices.data(), quads * 6));
}

} // namespace engine
