#pragma once

#include "engine/render/FrameCapture.h"
#include "engine/render/Picture.h"
#include "engine/render/Rgba8.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

// An integer rectangle in target pixels (origin top-left, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The drawing surface of a front end: a thin layer over SDL_Renderer that both
// front ends share, so the window and headless draw with the same calls.
// Headless it is SDL's software renderer on an RGBA surface (the same pixels
// on every machine); in the window any renderer SDL picks.
class Renderer {
public:
    // A software renderer drawing into its own width x height RGBA surface.
    static std::unique_ptr<Renderer> CreateSoftware(int width, int height);
    // A renderer for a window; accelerated when `accelerated` and available.
    // It draws into an offscreen width x height target that Present() scales
    // into the window (letterboxed), so the UI keeps its size when the window
    // is resized and screenshots have the target's size.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool accelerated, int width,
                                                     int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the UI and the 2D world draw with (set by the front end).
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);
    // Whether the renderer with this id still exists (textures ask before freeing).
    static bool IsAlive(std::uint64_t id);

    std::uint64_t Id() const { return id_; }
    SDL_Renderer* Native() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A window position (pixels) in target pixels, through the letterbox.
    void WindowToTarget(int windowX, int windowY, float& x, float& y) const;

    void Clear(Rgba8 colour);
    // Restricts drawing to a rectangle; nullopt draws everywhere.
    void SetClip(const std::optional<PixelRect>& clip);
    // Draws indexed triangles, textured when texture is set, blended.
    void DrawTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices);
    // An axis-aligned rectangle: the texture's source region (texture pixels)
    // scaled into dst, or a flat colour without a texture; colour tints it.
    // The software renderer blits these much faster than triangles. Copies
    // that cannot reach the target are skipped, and scaled ones that stick
    // out are trimmed to the part that shows first (TrimCopy).
    void DrawRect(SDL_Texture* texture, const PixelRect* source, float x, float y, float w, float h,
                  Rgba8 colour);
    // The same turned by `degrees` (clockwise on the target) about the centre
    // (cx, cy), optionally mirrored top to bottom. The software renderer
    // turns small pictures this way much faster than it fills triangles.
    void DrawRectRotated(SDL_Texture* texture, const PixelRect& source, float cx, float cy, float w, float h,
                         double degrees, bool flipVertical, Rgba8 colour);
    // An RGBA texture with the picture's pixels (null for an empty picture).
    SDL_Texture* CreateTexture(const Picture& picture);

    // The pixels drawn so far this frame in the target's own format (read before Present in the
    // window): one copy, no conversion, so it is cheap enough for the main thread.
    FrameCapture CaptureFrame() const;
    // The same as an RGBA picture.
    Picture ReadPixels() const;
    void Present();

    std::uint64_t DrawCalls() const { return drawCalls_; }

private:
    Renderer() = default;
    std::uint64_t id_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // owned, software target only
    SDL_Texture* target_ = nullptr;  // owned, window only
    int width_ = 0;
    int height_ = 0;
    std::uint64_t drawCalls_ = 0;
};

} // namespace engine
