/*
 * Keeps a picture as one packed block of top-down pixels and copies, blends, scales and converts
 * it on the CPU. Region copies and blends first pass through a shared clipping step, so their
 * loops can walk rows without checking each pixel. Scaling builds a new picture, while filling,
 * blending and flipping change the pixels in place. Surface conversions go row by row, because a
 * surface may pad its rows and this class does not.
 */
#include "engine/render/Picture.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Picture::Picture(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {
    // A size with one zero side, such as 5 x 0, becomes 0 x 0, so the defaulted comparison finds
    // all empty pictures equal.
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

Picture Picture::FromBottomUp(int width, int height, std::span<const Rgba8> bottomUpPixels) {
    // The sign tests come first because a negative size would turn huge in the cast to size_t.
    if (width <= 0 || height <= 0 || bottomUpPixels.size() != static_cast<size_t>(width) * height) {
        return {};
    }
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        // With a height of 3, y = 0 reads stored row 2, the last in bottom-up order and so the top
        // of the picture.
        const Rgba8* source = bottomUpPixels.data() + static_cast<size_t>(height - 1 - y) * width;
        std::copy(source, source + width, picture.Row(y));
    }
    return picture;
}

std::vector<Rgba8> Picture::ToBottomUp() const {
    std::vector<Rgba8> result(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        std::copy(Row(y), Row(y) + width_, result.data() + static_cast<size_t>(height_ - 1 - y) * width_);
    }
    return result;
}

Rgba8 Picture::GetPixel(int x, int y) const {
    // Row() does no range check, so this test is what keeps the access inside the pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Rgba8::Transparent();
    }
    return Row(y)[x];
}

void Picture::SetPixel(int x, int y, Rgba8 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Row(y)[x] = colour;
}

void Picture::Fill(Rgba8 colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

namespace {

// Clips a copy of a w x h block from (sx, sy) in a source of sw x sh to
// (dx, dy) in a target of tw x th. Returns false when nothing remains.
bool ClipBlock(int sw, int sh, int tw, int th, int& sx, int& sy, int& w, int& h, int& dx, int& dy) {
    // What is cut off the source also shifts the target: sx = -3, w = 10, dx = 5 becomes sx = 0, w
    // = 7, dx = 8.
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    // The same cut from the target side; sx only grows here, so it stays non-negative.
    if (dx < 0) {
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    // A start beyond either picture's far edge makes the remainder negative, which the return
    // below rejects.
    w = std::min({w, sw - sx, tw - dx});
    h = std::min({h, sh - sy, th - dy});
    return w > 0 && h > 0;
}

uint8_t ToByte(float value) {
    // Clamping comes before the narrowing cast, since a rounding error that reached 256 would
    // otherwise wrap to 0.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

void Picture::CopyRegion(const Picture& source, int sourceX, int sourceY, int width, int height, int x,
                         int y) {
    if (!ClipBlock(source.width_, source.height_, width_, height_, sourceX, sourceY, width, height, x, y)) {
        return;
    }
    // A picture may copy from itself; memmove keeps overlapping rows intact
    // when the rows are walked away from the overlap.
    const bool upward = &source == this && y > sourceY;
    for (int i = 0; i < height; ++i) {
        // Moving 3 rows down by one copies rows 2, 1, 0, so each is read before it is overwritten.
        const int row = upward ? height - 1 - i : i;
        std::memmove(Row(y + row) + x, source.Row(sourceY + row) + sourceX, static_cast<size_t>(width) * 4);
    }
}

void Picture::BlendOver(const Picture& source, int x, int y) {
    int sx = 0;
    int sy = 0;
    int w = source.width_;
    int h = source.height_;
    if (!ClipBlock(source.width_, source.height_, width_, height_, sx, sy, w, h, x, y)) {
        return;
    }
    for (int row = 0; row < h; ++row) {
        const Rgba8* from = source.Row(sy + row) + sx;
        Rgba8* to = Row(y + row) + x;
        for (int i = 0; i < w; ++i) {
            const Rgba8 s = from[i];
            if (s.a == 0) {
                continue;
            }
            Rgba8& d = to[i];
            // Past this shortcut the source alpha is at least 1, so outA is above zero and safe to
            // divide by.
            if (s.a == 255 || d.a == 0) {
                d = s;
                continue;
            }
            // Red 200 at alpha 128 over opaque red 100: sa is about 0.502, da 0.498 and outA 1,
            // giving red 150 and alpha 255.
            const float sa = s.a / 255.0f;
            const float da = d.a / 255.0f * (1.0f - sa);
            const float outA = sa + da;
            d.r = ToByte((s.r * sa + d.r * da) / outA);
            d.g = ToByte((s.g * sa + d.g * da) / outA);
            d.b = ToByte((s.b * sa + d.b * da) / outA);
            d.a = ToByte(outA * 255.0f);
        }
    }
}

Picture Picture::Resized(int width, int height, ResizeFilter filter) const {
    Picture result(width, height);
    // An empty source still yields a transparent picture of the requested size.
    if (result.Empty() || Empty()) {
        return result;
    }
    const float scaleX = static_cast<float>(width_) / width;
    const float scaleY = static_cast<float>(height_) / height;
    for (int y = 0; y < height; ++y) {
        Rgba8* out = result.Row(y);
        // Halving 4 rows to 2 gives a scale of 2, so y = 0 maps to 0.5, midway between source rows
        // 0 and 1.
        const float fy = (y + 0.5f) * scaleY - 0.5f;
        for (int x = 0; x < width; ++x) {
            const float fx = (x + 0.5f) * scaleX - 0.5f;
            if (filter == ResizeFilter::Nearest) {
                const int nx = std::clamp(static_cast<int>((x + 0.5f) * scaleX), 0, width_ - 1);
                const int ny = std::clamp(static_cast<int>((y + 0.5f) * scaleY), 0, height_ - 1);
                out[x] = Row(ny)[nx];
                continue;
            }
            // Enlarging 2 columns to 4 puts x = 0 at -0.25. Floor gives x0 = -1 and tx = 0.75; a
            // plain cast would give 0 and a negative weight.
            const int x0 = static_cast<int>(std::floor(fx));
            const int y0 = static_cast<int>(std::floor(fy));
            const float tx = fx - x0;
            const float ty = fy - y0;
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const float weight = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
                    const Rgba8 p =
                        Row(std::clamp(y0 + j, 0, height_ - 1))[std::clamp(x0 + i, 0, width_ - 1)];
                    const float pa = weight * p.a;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                }
            }
            // Dividing by the summed alpha undoes the weighting: opaque red and transparent black
            // in equal parts give red 255 at alpha 128. The sum is zero when the samples carry no
            // alpha, hence the test.
            out[x] = a > 0 ? Rgba8{ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a)} : Rgba8{};
        }
    }
    return result;
}

void Picture::FlipVertically() {
    // With an odd height the two indices meet on the middle row, which stays where it is.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(Row(top), Row(top) + width_, Row(bottom));
    }
}

SurfacePtr Picture::ToSurface() const {
    if (Empty()) {
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(std::string("Picture: cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(surface.get());
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height_; ++y) {
        // The surface side steps by its own pitch, which can exceed the picture's row size.
        std::memcpy(base + static_cast<size_t>(y) * surface->pitch, Row(y), static_cast<size_t>(Pitch()));
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

Picture Picture::FromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        return {};
    }
    // Owns only the converted surface and frees it on every return; the caller's surface is never
    // freed here.
    SurfacePtr converted;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            Log::Error(std::string("Picture: cannot convert a surface to RGBA: ") + SDL_GetError());
            return {};
        }
        rgba = converted.get();
    }
    Picture picture(rgba->w, rgba->h);
    // SDL guarantees the pixel pointer of a surface that needs locking only while it is locked, so
    // it is read after this call.
    SDL_LockSurface(rgba);
    const auto* base = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.Row(y), base + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(picture.Pitch()));
    }
    SDL_UnlockSurface(rgba);
    return picture;
}

} // namespace engine
