#pragma once

#include "engine/render/Rgba8.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct SDL_Surface;

namespace engine {

enum class ResizeFilter {
    Nearest,  // each target pixel takes the source pixel under its centre
    Bilinear, // each target pixel blends the four source pixels around its centre
};

// Frees an SDL surface; lets a std::unique_ptr own one.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An RGBA picture of 8 bits a channel held in memory.
//
// Row order: in memory the rows run TOP-DOWN. Row 0 is the top row, and every
// coordinate taken by a member function counts y from the top. This is the
// order of PNG files and of SDL surfaces, so encoding, decoding and surface
// conversion copy rows straight through.
//
// The colouring layers store their pixels BOTTOM-UP (index = x + y * width,
// y counted from the bottom row). FromBottomUp() and ToBottomUp() are the only
// functions that take or give that order; convert at that boundary.
class Picture {
public:
    // An empty picture (0 x 0).
    Picture() = default;
    // A width x height picture with every pixel set to fill. A negative size counts as 0.
    Picture(int width, int height, Rgba8 fill = Rgba8::Transparent());

    // Builds a picture from width * height pixels in bottom-up order. Returns an
    // empty picture when the pixel count does not match.
    static Picture FromBottomUp(int width, int height, std::span<const Rgba8> bottomUpPixels);
    // The pixels in bottom-up order (index = x + y * width, y from the bottom row).
    std::vector<Rgba8> ToBottomUp() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Top-down coordinates. Reading outside the picture gives transparent;
    // writing outside it does nothing.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 colour);
    void Fill(Rgba8 colour);

    // Raw access: top-down row y (0 = top) holds Width() pixels, Pitch() bytes.
    Rgba8* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const Rgba8* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    int Pitch() const { return width_ * 4; }
    std::span<Rgba8> Pixels() { return pixels_; }
    std::span<const Rgba8> Pixels() const { return pixels_; }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

    // Copies the width x height region of source whose top-left corner is
    // (sourceX, sourceY) so that its top-left lands on (x, y) here. Pixels are
    // replaced, not blended. The region is clipped to both pictures.
    void CopyRegion(const Picture& source, int sourceX, int sourceY, int width, int height, int x, int y);
    // Draws source with its top-left at (x, y), blending it over this picture
    // (straight-alpha "over"). Clipped to this picture.
    void BlendOver(const Picture& source, int x, int y);

    // A copy scaled to width x height. Bilinear samples at pixel centres with
    // clamped edges; colours are blended weighted by alpha, so transparent
    // pixels do not darken the edges of opaque ones.
    Picture Resized(int width, int height, ResizeFilter filter) const;
    // Swaps the top and bottom rows in place.
    void FlipVertically();

    // A new SDL_PIXELFORMAT_RGBA32 surface holding a copy of the pixels (null
    // for an empty picture or when SDL cannot allocate it).
    SurfacePtr ToSurface() const;
    // A copy of any SDL surface, converted to RGBA; empty when surface is null
    // or its format cannot be converted.
    static Picture FromSurface(SDL_Surface* surface);

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

} // namespace engine
