#pragma once

#include "engine/render/FrameCapture.h"
#include "engine/render/Picture.h"
#include "engine/render/Rgba8.h"
#include "engine/render/TargetMemory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_FRect;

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
    // The live renderer with this id, or null.
    static Renderer* FromId(std::uint64_t id);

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
    // that cannot reach the clip (or the target) are skipped, and scaled ones
    // that stick out of the target are trimmed to the part that shows first
    // (TrimCopy). Unscaled copies are faster than scaled ones (blended ones many
    // times faster), so when a texture made here is drawn at the same
    // whole-pixel size a second time, it keeps a copy of the region scaled to
    // that size (the very pixels a scaled draw samples) and draws that copy
    // unscaled from then on.
    // that cannot reach the target are skipped, and scaled ones that stick
    // out are trimmed to the part that shows first (TrimCopy). `pixels`, the
    // texture's own picture when the caller has it, lets the own surface
    // (headless) stretch the whole texture itself, the same pixels as SDL's
    // scaled, blended copy several times faster.
    void DrawRect(SDL_Texture* texture, const PixelRect* source, float x, float y, float w, float h,
                  Rgba8 colour, const Picture* pixels = nullptr);
    // A texture whose pixels are all `texel` (textureWidth x textureHeight of them) stretched
    // whole onto a rectangle of another size, tinted by colour and blended: on the own surface it
    // is the flat fill it comes to (opaque or translucent), the same pixels as SDL's scaled copy
    // and many times faster. Only for whole-pixel rectangles inside the target and its clip (where
    // SDL's clipped scaled copies cover pixels a little differently); false when it does not
    // apply, and the caller draws the copy.
    bool DrawUniformRect(Rgba8 texel, int textureWidth, int textureHeight, float x, float y, float w, float h,
                         Rgba8 colour);
    // The same turned by `degrees` (clockwise on the target) about the centre
    // (cx, cy), optionally mirrored top to bottom. The software renderer
    // turns small pictures this way much faster than it fills triangles.
    void DrawRectRotated(SDL_Texture* texture, const PixelRect& source, float cx, float cy, float w, float h,
                         double degrees, bool flipVertical, Rgba8 colour);
    // An RGBA texture with the picture's pixels (null for an empty picture). A texture made from
    // a fully opaque picture is marked so, and its untinted draws are plain copies.
    // The software target's own pixels, for code that blends into them itself: the draws queued
    // so far are finished first, and the access counts as one draw. Only for a renderer drawing
    // into its own surface (headless); the window's target is a texture SDL keeps to itself.
    struct DirectPixels {
        std::uint32_t* pixels = nullptr; // ARGB8888 words, rows from the top
        int stride = 0;                  // words from one row to the next
        PixelRect clip;                  // where drawing may go: the target within its clip
    };
    std::optional<DirectPixels> BeginDirectDraw();

    // An RGBA texture with the picture's pixels (null for an empty picture).
    SDL_Texture* CreateTexture(const Picture& picture);
    // Whether a texture made here carries the opaque mark; ClearOpaqueMark drops it once
    // updated pixels may show through.
    static bool HasOpaqueMark(SDL_Texture* texture);
    static void ClearOpaqueMark(SDL_Texture* texture);
    // A texture made by CreateTexture whose pixels were updated: what was kept of the old pixels
    // (its scaled copies) goes.
    void TextureChanged(SDL_Texture* texture);
    // Frees a texture made by CreateTexture together with what was kept of it.
    void DestroyTexture(SDL_Texture* texture);
    // How many scaled copies are kept (see DrawRect).
    std::size_t ScaledCopyCount() const;

    // The pixels drawn so far this frame in the target's own format (read before Present in the
    // window): one copy, no conversion, so it is cheap enough for the main thread.
    FrameCapture CaptureFrame() const;
    // The same as an RGBA picture.
    Picture ReadPixels() const;
    void Present();

    std::uint64_t DrawCalls() const { return drawCalls_; }
    // Draws skipped because they fell wholly outside the clip (or the target).
    std::uint64_t SkippedDraws() const { return skippedDraws_; }

private:
    struct ScaledCopy {
        PixelRect source;
        int width = 0, height = 0;
        SDL_Texture* copy = nullptr; // made at the second draw of this size
        std::uint64_t lastUse = 0;
    };
    // The texture to blend unscaled in place of `texture`'s region at w x h, or null to draw it
    // directly.
    SDL_Texture* ScaledCopyFor(SDL_Texture* texture, const PixelRect& source, int w, int h);
    void DropScaledCopies(SDL_Texture* texture);
    // Drops the least recently drawn copies until `bytes` more fit the budget; false when only
    // recently drawn ones are left.
    bool MakeRoomFor(std::size_t bytes);
    // Whether a target rectangle reaches into the clip (or, without one, the target); a draw
    // that does not is skipped, which also spares the software renderer's scaling of a picture
    // that lies off the target into a scratch surface.
    bool Reaches(float x, float y, float w, float h);

    Renderer() = default;
    // A translucent flat rectangle blended straight into the own surface, exactly as SDL's
    // software fill blends it, several times faster. False when there is no own surface.
    bool BlendFillDirect(float x, float y, float w, float h, Rgba8 colour);
    // An opaque colour filled over the rectangle without blending.
    void FillOpaque(const SDL_FRect& rect, Rgba8 colour);
    std::optional<DirectPixels> OwnPixels();
    // The whole picture stretched onto (x, y, w, h) and blended as SDL's scaled, tinted copy
    // does, into the own surface; false when it does not apply (see DrawUniformRect).
    bool BlendScaledDirect(const Picture& picture, float x, float y, float w, float h, Rgba8 colour);
    // A whole-pixel rectangle of another size than w0 x h0, inside the target and its clip.
    bool ScaledInside(int w0, int h0, float x, float y, float w, float h) const;

    std::uint64_t id_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // owned, software target only
    TargetMemory surfacePixels_;     // the surface's pixels, freed after it
    SDL_Texture* target_ = nullptr;  // owned, window only
    int width_ = 0;
    int height_ = 0;
    std::uint64_t drawCalls_ = 0;
    std::uint64_t skippedDraws_ = 0;
    std::optional<PixelRect> clip_;
    bool software_ = false;
    std::unordered_set<SDL_Texture*> made_; // textures made by CreateTexture and not yet destroyed
    std::unordered_map<SDL_Texture*, std::vector<ScaledCopy>> scaled_;
    std::size_t scaledBytes_ = 0;
    std::vector<std::uint32_t> scaledRow_; // BlendScaledDirect's prepared source row
};

} // namespace engine
