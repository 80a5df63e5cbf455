/*
 * Turns local-space polygons into renderer calls. DrawQuad and DrawFan both pass through
 * DrawFanOf, which computes the final colour, drops what is invisible and tries DrawAsRect for
 * four-point shapes. When that declines, the shape goes out as a triangle fan with the same
 * points, colour and texture coordinates. The context holds no drawing state of its own between
 * calls.
 */
#include "engine/ui/DrawContext.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Larger pictures are not searched for a single colour.
constexpr int kMaxUniformPixels = 64 * 64;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

// Returns false without having drawn when the shape does not qualify, so the caller can still draw
// triangles.
bool DrawContext::DrawAsRect(SDL_Texture* texture, const std::vector<Vec2>& points,
                             const std::vector<Vec2>& uvs, SDL_Color c, const Texture* pixels) const {
    // Corners bottom-left, top-left, top-right, bottom-right that stay an
    // upright, unflipped rectangle on the target, with whole-pixel texture edges.
    Vec3 p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = localToPixels.TransformPoint(
            {points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y, 0});
    }
    // The comparisons are exact, so even a slight rotation falls back to triangles. Pixel y runs
    // down, which is why the top edge, p[1].y, must be smaller than the bottom edge, p[0].y.
    if (p[0].x != p[1].x || p[2].x != p[3].x || p[1].y != p[2].y || p[0].y != p[3].y || p[0].x >= p[2].x ||
        p[1].y >= p[0].y) {
        return false;
    }
    PixelRect src{};
    bool hasSource = false;
    const Picture* whole = nullptr; // the picture, when it is the texture's whole content
    if (texture) {
        if (uvs.size() != 4 || uvs[0].x != uvs[1].x || uvs[2].x != uvs[3].x || uvs[1].y != uvs[2].y ||
            uvs[0].y != uvs[3].y || uvs[0].x >= uvs[2].x || uvs[0].y >= uvs[1].y) {
            return false;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        float sx0 = uvs[0].x * tw, sx1 = uvs[2].x * tw;
        // Flips v to count rows from the top: on a 64-pixel-high texture, v from 0.25 to 0.5
        // covers rows 32 to 48.
        float sy0 = (1 - uvs[1].y) * th, sy1 = (1 - uvs[0].y) * th;
        if (sx0 != std::floor(sx0) || sx1 != std::floor(sx1) || sy0 != std::floor(sy0) ||
            sy1 != std::floor(sy1)) {
            return false;
        }
        src = {static_cast<int>(sx0), static_cast<int>(sy0), static_cast<int>(sx1 - sx0),
               static_cast<int>(sy1 - sy0)};
        // A source covering the full texture counts as none, which is also a condition for handing
        // over the whole picture.
        hasSource = src.x != 0 || src.y != 0 || src.w != tw || src.h != th;
        if (pixels && !hasSource && pixels->Width() == tw && pixels->Height() == th) {
            whole = &pixels->Pixels();
        }
        // A small picture of one colour stretched whole (a dimming layer's) is the fill it comes to.
        if (whole && tw * th <= kMaxUniformPixels) {
            // DrawUniformRect can decline by returning false, and then the ordinary DrawRect below
            // takes over.
            if (auto uniform = pixels->UniformColour();
                uniform && renderer->DrawUniformRect(*uniform, tw, th, p[1].x, p[1].y, p[2].x - p[1].x,
                                                     p[0].y - p[1].y, {c.r, c.g, c.b, c.a})) {
                return true;
            }
        }
    }
    renderer->DrawRect(texture, hasSource ? &src : nullptr, p[1].x, p[1].y, p[2].x - p[1].x, p[0].y - p[1].y,
                       {c.r, c.g, c.b, c.a}, whole);
    return true;
}

void DrawContext::DrawFan(SDL_Texture* texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                          Color colour) const {
    DrawFanOf(texture, points, uvs, colour, nullptr);
}

void DrawContext::DrawFanOf(SDL_Texture* texture, const std::vector<Vec2>& points,
                            const std::vector<Vec2>& uvs, Color colour, const Texture* pixels) const {
    if (!renderer || points.size() < 3) {
        return;
    }
    // Group alpha is applied here once, so both the rectangle and the triangle path receive it
    // already multiplied in.
    SDL_Color c{Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a * alpha)};
    if (c.a == 0) {
        return;
    }
    if (points.size() == 4 && DrawAsRect(texture, points, uvs, c, pixels)) {
        return;
    }
    std::vector<SDL_Vertex> vertices(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec3 p = localToPixels.TransformPoint({points[i].x, points[i].y, 0});
        vertices[i].position = {p.x, p.y};
        vertices[i].color = c;
        // Points beyond the end of uvs get a zero uv, so a flat polygon may pass an empty list.
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        // Texture rows run top-down; UI v runs bottom-up.
        vertices[i].tex_coord = {uv.x, 1.0f - uv.y};
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    // Every triangle shares point 0: five points give 0-1-2, 0-2-3 and 0-3-4. The fan therefore
    // fills convex outlines correctly, but not every concave one.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    renderer->DrawTriangles(texture, vertices, indices);
}

void DrawContext::DrawQuad(SDL_Texture* texture, float x0, float y0, float x1, float y1, float u0, float v0,
                           float u1, float v1, Color colour, const Texture* pixels) const {
    // The corner order, starting bottom-left and going up first, is the one DrawAsRect expects.
    DrawFanOf(texture, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}},
              colour, pixels);
}

} // namespace engine
