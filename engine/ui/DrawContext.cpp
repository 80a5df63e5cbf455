#include "engine/ui/DrawContext.h"

#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

void DrawContext::DrawFan(SDL_Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                          Color colour) const {
    if (!renderer || points.size() < 3) {
        return;
    }
    SDL_Color c{Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a * alpha)};
    if (c.a == 0) {
        return;
    }
    std::vector<SDL_Vertex> vertices(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec3 p = localToPixels.TransformPoint({points[i].x, points[i].y, 0});
        vertices[i].position = {p.x, p.y};
        vertices[i].color = c;
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        // Texture rows run top-down; UI v runs bottom-up.
        vertices[i].tex_coord = {uv.x, 1.0f - uv.y};
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    renderer->DrawTriangles(texture, vertices, indices);
}

void DrawContext::DrawQuad(SDL_Texture* texture, float x0, float y0, float x1, float y1, float u0, float v0,
                           float u1, float v1, Color colour) const {
    DrawFan(texture, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}},
            colour);
}

} // namespace engine
