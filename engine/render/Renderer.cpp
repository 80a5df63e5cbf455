#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/CopyTrim.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

namespace engine {

namespace {
Renderer* g_current = nullptr;
std::uint64_t g_nextId = 1;
std::map<std::uint64_t, Renderer*>& AliveIds() {
    static std::map<std::uint64_t, Renderer*> ids;
    return ids;
}

// At most this many sizes (or regions of a sheet) are kept of one texture, and this many bytes of
// scaled copies in all. A copy drawn within the last kRecentDraws draws is not dropped to make
// room for another (the frame drawing them would make both again and again); the new one is then
// drawn directly.
constexpr std::size_t kScaledSizesPerTexture = 16;
constexpr std::size_t kScaledCopyBytes = 96u * 1024 * 1024;
constexpr std::uint64_t kRecentDraws = 4096;

// The user data of textures whose every pixel is opaque.
int g_opaqueMark = 0;

bool IsPictureOpaque(const Picture& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgba8* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            if (row[x].a != 255) {
                return false;
            }
        }
    }
    return true;
}

bool IsOpaque(SDL_Texture* texture) {
    return SDL_GetTextureUserData(texture) == &g_opaqueMark;
}
} // namespace

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer: the software target needs a positive size");
        return nullptr;
    }
    // ARGB8888 rather than RGBA: SDL's software blitters have fast, specialised
    // loops (scaling, tinting, blending) only towards ARGB8888 and XRGB targets;
    // towards any other 32-bit layout every textured draw falls to a slow
    // per-pixel path. The arithmetic is the same, so the pixels are too.
    const int pitch = width * 4;
    TargetMemory pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    // The pixels come from a mapping of their own (already zero); SDL's own surface memory is
    // the fallback when the system refuses one.
    SDL_Surface* surface =
        pixels.Data() ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.Data(), width, height, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888)
                      : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Renderer: cannot create the target surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    if (!native) {
        Log::Error(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->id_ = g_nextId++;
    r->renderer_ = native;
    r->surface_ = surface;
    r->surfacePixels_ = std::move(pixels);
    r->width_ = width;
    r->height_ = height;
    r->software_ = true;
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    AliveIds().emplace(r->id_, r.get());
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool accelerated, int width,
                                                    int height) {
    Uint32 flags = accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    SDL_Renderer* native = SDL_CreateRenderer(window, -1, flags);
    if (!native && accelerated) {
        native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!native) {
        Log::Error(std::string("Renderer: cannot create a window renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* target =
        SDL_CreateTexture(native, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        Log::Error(std::string("Renderer: cannot create the window's drawing target: ") + SDL_GetError());
        SDL_DestroyRenderer(native);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->id_ = g_nextId++;
    r->renderer_ = native;
    r->target_ = target;
    r->width_ = width;
    r->height_ = height;
    SDL_RendererInfo info{};
    r->software_ = SDL_GetRendererInfo(native, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(native, target);
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    AliveIds().emplace(r->id_, r.get());
    return r;
}

Renderer::~Renderer() {
    AliveIds().erase(id_);
    if (g_current == this) {
        g_current = nullptr;
    }
    for (auto& [texture, copies] : scaled_) {
        for (auto& copy : copies) {
            if (copy.copy) {
                SDL_DestroyTexture(copy.copy);
            }
        }
    }
    if (target_) {
        SDL_DestroyTexture(target_);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

Renderer* Renderer::Current() {
    return g_current;
}

void Renderer::SetCurrent(Renderer* renderer) {
    g_current = renderer;
}

bool Renderer::IsAlive(std::uint64_t id) {
    return AliveIds().count(id) != 0;
}

Renderer* Renderer::FromId(std::uint64_t id) {
    auto it = AliveIds().find(id);
    return it == AliveIds().end() ? nullptr : it->second;
}

namespace {
SDL_Rect Letterbox(SDL_Renderer* renderer, int width, int height) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (ow <= 0 || oh <= 0 || width <= 0 || height <= 0) {
        return {0, 0, width, height};
    }
    double scale = std::min(static_cast<double>(ow) / width, static_cast<double>(oh) / height);
    int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
    return {(ow - w) / 2, (oh - h) / 2, w, h};
}
} // namespace

void Renderer::WindowToTarget(int windowX, int windowY, float& x, float& y) const {
    if (!target_) {
        x = static_cast<float>(windowX);
        y = static_cast<float>(windowY);
        return;
    }
    SDL_Rect box = Letterbox(renderer_, width_, height_);
    // Mouse events come in window points; the output may have more pixels (high DPI).
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (window) {
        SDL_GetWindowSize(window, &ww, &wh);
    }
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float px = windowX * static_cast<float>(ow) / std::max(ww, 1);
    float py = windowY * static_cast<float>(oh) / std::max(wh, 1);
    x = (px - box.x) * width_ / std::max(box.w, 1);
    y = (py - box.y) * height_ / std::max(box.h, 1);
}

void Renderer::Clear(Rgba8 c) {
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

bool Renderer::Reaches(float x, float y, float w, float h) {
    const PixelRect area = clip_.value_or(PixelRect{0, 0, width_, height_});
    const float x0 = std::min(x, x + w), x1 = std::max(x, x + w);
    const float y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    if (x1 <= area.x || y1 <= area.y || x0 >= area.x + area.w || y0 >= area.y + area.h) {
        ++skippedDraws_;
        return false;
    }
    return true;
}

void Renderer::SetClip(const std::optional<PixelRect>& clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::DrawTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                             std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (!Reaches(x0, y0, x1 - x0, y1 - y0)) {
        return;
    }
    ++drawCalls_;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void Renderer::DrawRect(SDL_Texture* texture, const PixelRect* source, float x, float y, float w, float h,
                        Rgba8 c, const Picture* pixels) {
    if (!Reaches(x, y, w, h)) {
        return;
    }
    ++drawCalls_;
    SDL_FRect dst{x, y, w, h};
    // Blending an opaque colour gives exactly the colour itself, so opaque
    // draws are plain copies, which the software renderer does many times faster.
    if (!texture) {
        if (c.a != 255 && BlendFillDirect(x, y, w, h, c)) {
            return;
        }
        if (c.a == 255) {
            FillOpaque(dst, c);
            return;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const bool plainCopy = c.a == 255 && IsOpaque(texture);
    if (!plainCopy && pixels && !source && BlendScaledDirect(*pixels, x, y, w, h, c)) {
        return;
    }
    TexturedCopy copy{0, 0, 0, 0, x, y, w, h};
    if (source) {
        copy.srcX = source->x;
        copy.srcY = source->y;
        copy.srcW = source->w;
        copy.srcH = source->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &copy.srcW, &copy.srcH);
    }
    const auto trimmed = TrimCopy(copy, width_, height_);
    if (!trimmed) {
        return;
    }
    const bool blended = !(c.a == 255 && IsOpaque(texture));
    const PixelRect region{trimmed->srcX, trimmed->srcY, trimmed->srcW, trimmed->srcH};
    dst = {trimmed->dstX, trimmed->dstY, trimmed->dstW, trimmed->dstH};
    // The software renderer places and sizes a copy by whole pixels, dropping the fractions.
    const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
    SDL_Texture* drawn = texture;
    if (dw != region.w || dh != region.h) {
        if (SDL_Texture* scaled = ScaledCopyFor(texture, region, dw, dh)) {
            drawn = scaled;
        }
    }
    SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(drawn, c.a);
    SDL_SetTextureBlendMode(drawn, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect src{region.x, region.y, region.w, region.h};
    SDL_RenderCopyF(renderer_, drawn, drawn == texture ? &src : nullptr, &dst);
}

SDL_Texture* Renderer::ScaledCopyFor(SDL_Texture* texture, const PixelRect& source, int w, int h) {
    // No copy is larger than the target (a picture scaled past it is mostly off it).
    if (!software_ || w <= 0 || h <= 0 || static_cast<long>(w) * h > static_cast<long>(width_) * height_ ||
        !made_.count(texture)) {
        return nullptr;
    }
    auto& copies = scaled_[texture];
    auto it = std::find_if(copies.begin(), copies.end(), [&](const ScaledCopy& c) {
        return c.source == source && c.width == w && c.height == h;
    });
    if (it == copies.end()) {
        // The first draw at this size goes directly; a size met again is kept.
        if (copies.size() >= kScaledSizesPerTexture) {
            auto oldest = std::min_element(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
                return a.lastUse < b.lastUse;
            });
            if (oldest->copy) {
                SDL_DestroyTexture(oldest->copy);
                scaledBytes_ -= static_cast<std::size_t>(oldest->width) * oldest->height * 4;
            }
            copies.erase(oldest);
        }
        copies.push_back({source, w, h, nullptr, drawCalls_});
        return nullptr;
    }
    it->lastUse = drawCalls_;
    if (it->copy) {
        return it->copy;
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (!MakeRoomFor(bytes)) {
        return nullptr;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) {
        return nullptr;
    }
    // Scaled without blending or tint, the copy holds the very pixels a scaled draw samples.
    if (IsOpaque(texture)) {
        SDL_SetTextureUserData(copy, &g_opaqueMark);
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    SDL_RenderCopy(renderer_, texture, &src, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SetClip(clip_);
    it->copy = copy;
    scaledBytes_ += bytes;
    return copy;
}

void Renderer::DropScaledCopies(SDL_Texture* texture) {
    auto it = scaled_.find(texture);
    if (it == scaled_.end()) {
        return;
    }
    for (auto& copy : it->second) {
        if (copy.copy) {
            SDL_DestroyTexture(copy.copy);
            scaledBytes_ -= static_cast<std::size_t>(copy.width) * copy.height * 4;
        }
    }
    scaled_.erase(it);
}

bool Renderer::MakeRoomFor(std::size_t bytes) {
    while (scaledBytes_ + bytes > kScaledCopyBytes) {
        ScaledCopy* oldest = nullptr;
        for (auto& [texture, copies] : scaled_) {
            for (auto& copy : copies) {
                if (copy.copy && (!oldest || copy.lastUse < oldest->lastUse)) {
                    oldest = &copy;
                }
            }
        }
        if (!oldest || drawCalls_ - oldest->lastUse < kRecentDraws) {
            return false;
        }
        SDL_DestroyTexture(oldest->copy);
        oldest->copy = nullptr;
        scaledBytes_ -=
            static_cast<std::size_t>(oldest->width) * static_cast<std::size_t>(oldest->height) * 4;
    }
    return true;
}

void Renderer::TextureChanged(SDL_Texture* texture) {
    DropScaledCopies(texture);
}

void Renderer::DestroyTexture(SDL_Texture* texture) {
    if (!texture) {
        return;
    }
    DropScaledCopies(texture);
    made_.erase(texture);
    SDL_DestroyTexture(texture);
}

std::size_t Renderer::ScaledCopyCount() const {
    std::size_t n = 0;
    for (const auto& [texture, copies] : scaled_) {
        n += static_cast<std::size_t>(std::count_if(copies.begin(), copies.end(),
                                                    [](const ScaledCopy& c) { return c.copy != nullptr; }));
    }
    return n;
}

void Renderer::DrawRectRotated(SDL_Texture* texture, const PixelRect& source, float cx, float cy, float w,
                               float h, double degrees, bool flipVertical, Rgba8 c) {
    // Turned about its centre, the copy stays within half its diagonal of it.
    const float reach = std::hypot(w, h) / 2 + 2;
    if (!Reaches(cx - reach, cy - reach, 2 * reach, 2 * reach)) {
        return;
    }
    ++drawCalls_;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Rect src{source.x, source.y, source.w, source.h};
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, degrees, nullptr,
                      flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

bool Renderer::ScaledInside(int w0, int h0, float x, float y, float w, float h) const {
    // SDL covers the pixels of a clipped or partly outside scaled copy a little differently, and
    // takes other loops for an unscaled one: those stay SDL's.
    if (!surface_ || x != std::floor(x) || y != std::floor(y) || w != std::floor(w) || h != std::floor(h) ||
        w < 1 || h < 1 || (w == static_cast<float>(w0) && h == static_cast<float>(h0))) {
        return false;
    }
    SDL_Rect inside{0, 0, width_, height_};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&inside, &clip, &inside)) {
            return false;
        }
    }
    return x >= static_cast<float>(inside.x) && y >= static_cast<float>(inside.y) &&
           x + w <= static_cast<float>(inside.x + inside.w) &&
           y + h <= static_cast<float>(inside.y + inside.h);
}

bool Renderer::DrawUniformRect(Rgba8 texel, int textureWidth, int textureHeight, float x, float y, float w,
                               float h, Rgba8 c) {
    if (!ScaledInside(textureWidth, textureHeight, x, y, w, h)) {
        return false;
    }
    // SDL's scaled copy modulates each channel (rounded down), premultiplies by the modulated
    // alpha and blends as its fill does. An opaque result replaces the pixels it covers, as an
    // opaque fill does; SDL would scale the texture into a scratch surface of the rectangle's size
    // first (a full-screen cover: ten megabytes, cleared and scaled, for one colour).
    const Rgba8 fill{
        static_cast<std::uint8_t>(texel.r * c.r / 255), static_cast<std::uint8_t>(texel.g * c.g / 255),
        static_cast<std::uint8_t>(texel.b * c.b / 255), static_cast<std::uint8_t>(texel.a * c.a / 255)};
    ++drawCalls_;
    if (fill.a == 255) {
        FillOpaque({x, y, w, h}, fill);
        return true;
    }
    return BlendFillDirect(x, y, w, h, fill);
}

bool Renderer::BlendScaledDirect(const Picture& picture, float x, float y, float w, float h, Rgba8 c) {
    if (picture.Empty() || !ScaledInside(picture.Width(), picture.Height(), x, y, w, h)) {
        return false;
    }
    auto target = OwnPixels(); // DrawRect counted the draw
    if (!target) {
        return false;
    }
    // SDL's nearest-pixel stepping in 16.16 fixed point, from half a step in; per pixel the
    // channels modulated (rounded down), premultiplied by the modulated alpha and blended over
    // the target, as its scaled, blended copies do.
    const int dw = static_cast<int>(w), dh = static_cast<int>(h), left = static_cast<int>(x),
              top = static_cast<int>(y);
    const std::uint32_t incx =
        static_cast<std::uint32_t>((static_cast<std::uint64_t>(picture.Width()) << 16) / dw);
    const std::uint32_t incy =
        static_cast<std::uint32_t>((static_cast<std::uint64_t>(picture.Height()) << 16) / dh);
    const unsigned mr = c.r, mg = c.g, mb = c.b, ma = c.a;
    // A source row made ready once for the target rows that sample it: each pixel modulated and
    // premultiplied (SDL leaves an alpha of 255 as it is) as one ARGB word.
    std::vector<std::uint32_t>& ready = scaledRow_;
    ready.resize(static_cast<std::size_t>(picture.Width()));
    int readyRow = -1;
    std::uint32_t posy = incy / 2;
    for (int row = 0; row < dh; ++row, posy += incy) {
        const int sy = static_cast<int>(posy >> 16);
        if (sy != readyRow) {
            readyRow = sy;
            const Rgba8* src = picture.Row(sy);
            for (int sx = 0; sx < picture.Width(); ++sx) {
                const Rgba8 p = src[sx];
                const unsigned sa = p.a * ma / 255;
                unsigned sr = p.r * mr / 255, sg = p.g * mg / 255, sb = p.b * mb / 255;
                if (sa < 255) {
                    sr = sr * sa / 255;
                    sg = sg * sa / 255;
                    sb = sb * sa / 255;
                }
                ready[static_cast<std::size_t>(sx)] = (sa << 24) | (sr << 16) | (sg << 8) | sb;
            }
        }
        std::uint32_t* __restrict dst =
            target->pixels + static_cast<std::ptrdiff_t>(top + row) * target->stride + left;
        const std::uint32_t* __restrict from = ready.data();
        std::uint32_t posx = incx / 2;
        for (int i = 0; i < dw; ++i, posx += incx) {
            const std::uint32_t s = from[posx >> 16];
            const unsigned sa = s >> 24;
            if (sa == 255) {
                dst[i] = s;
            } else if (sa != 0) {
                const unsigned keep = 255 - sa;
                const std::uint32_t d = dst[i];
                std::uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    out |= (((s >> shift) & 255u) + ((d >> shift) & 255u) * keep / 255) << shift;
                }
                dst[i] = out;
            }
        }
    }
    return true;
}

std::optional<Renderer::DirectPixels> Renderer::BeginDirectDraw() {
    auto target = OwnPixels();
    if (target) {
        ++drawCalls_;
    }
    return target;
}

std::optional<Renderer::DirectPixels> Renderer::OwnPixels() {
    if (!surface_ || SDL_MUSTLOCK(surface_) || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return std::nullopt;
    }
    SDL_RenderFlush(renderer_);
    SDL_Rect bounds{0, 0, width_, height_};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) {
            bounds = {0, 0, 0, 0};
        }
    }
    DirectPixels out;
    out.pixels = static_cast<std::uint32_t*>(surface_->pixels);
    out.stride = surface_->pitch / 4;
    out.clip = {bounds.x, bounds.y, bounds.w, bounds.h};
    return out;
}

namespace {
// Four ARGB8888 pixels as 16-bit lanes, one per byte.
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// The loader picks a cloned function's variant before ThreadSanitizer's runtime is set up, which
// crashes a thread-sanitized program at load, so that build keeps the one default form.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MARIVEL_AVX2_CLONES
#endif
#endif
#ifndef MARIVEL_AVX2_CLONES
#define MARIVEL_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif

// One colour, premultiplied (`source`, one word's bytes), over `rows` rows of `width` words:
// source + target * keep / 255 per byte, rounded down. Built for AVX2 too where the processor
// has it; the arithmetic, and so the pixels, are the same.
MARIVEL_AVX2_CLONES void BlendUniformRows(std::uint32_t* first, std::ptrdiff_t stride, int width, int rows,
                                          std::uint32_t source, unsigned keep) {
    Lanes16 add{};
    for (int lane = 0; lane < 16; ++lane) {
        add[lane] = static_cast<std::uint16_t>((source >> (8 * (lane % 4))) & 255u);
    }
    const Lanes16 factor = Lanes16{} + static_cast<std::uint16_t>(keep);
    for (int row = 0; row < rows; ++row) {
        std::uint32_t* p = first + row * stride;
        int i = 0;
        for (; i + 4 <= width; i += 4) {
            Bytes16 bytes;
            std::memcpy(&bytes, p + i, sizeof bytes);
            // x / 255 rounded down is (x + 1 + x / 256) / 256 for x up to 255 * 255.
            Lanes16 kept = __builtin_convertvector(bytes, Lanes16) * factor;
            kept = (kept + 1 + (kept >> 8)) >> 8;
            Bytes16 out = __builtin_convertvector(add + kept, Bytes16);
            std::memcpy(p + i, &out, sizeof out);
        }
        for (; i < width; ++i) {
            const std::uint32_t d = p[i];
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                out |= (((source >> shift) & 255u) + ((d >> shift) & 255u) * keep / 255) << shift;
            }
            p[i] = out;
        }
    }
}
} // namespace

void Renderer::FillOpaque(const SDL_FRect& rect, Rgba8 c) {
    // Without blending the colour replaces the pixels, which SDL fills at memory speed.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool Renderer::BlendFillDirect(float x, float y, float w, float h, Rgba8 c) {
    // SDL's software fill takes the rectangle's corner and size as whole pixels cut towards zero
    // (at least one pixel each way), then blends in integers: premultiplied source
    // (c * a / 255) plus the target times (255 - a) / 255, both rounded down.
    auto target = OwnPixels(); // DrawRect counted the draw
    if (!target) {
        return false;
    }
    SDL_Rect rect{static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 1),
                  std::max(static_cast<int>(h), 1)};
    const SDL_Rect clip{target->clip.x, target->clip.y, target->clip.w, target->clip.h};
    if (!SDL_IntersectRect(&rect, &clip, &rect)) {
        return true;
    }
    const unsigned a = c.a;
    const std::uint32_t source =
        (a << 24) | ((c.r * a / 255) << 16) | ((c.g * a / 255) << 8) | (c.b * a / 255);
    BlendUniformRows(target->pixels + static_cast<std::ptrdiff_t>(rect.y) * target->stride + rect.x,
                     target->stride, rect.w, rect.h, source, 255 - a);
    return true;
}

SDL_Texture* Renderer::CreateTexture(const Picture& picture) {
    if (picture.Empty()) {
        return nullptr;
    }
    // Textures share the target's layout, so that untinted blended copies
    // also take SDL's specialised loops.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             picture.Width(), picture.Height());
    if (!texture) {
        Log::Error(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    const int pitch = picture.Width() * 4;
    std::vector<std::uint8_t> argb(static_cast<size_t>(pitch) * static_cast<size_t>(picture.Height()));
    SDL_ConvertPixels(picture.Width(), picture.Height(), SDL_PIXELFORMAT_RGBA32, picture.Bytes(),
                      picture.Pitch(), SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch);
    SDL_UpdateTexture(texture, nullptr, argb.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (IsPictureOpaque(picture)) {
        SDL_SetTextureUserData(texture, &g_opaqueMark);
    }
    made_.insert(texture);
    return texture;
}

bool Renderer::HasOpaqueMark(SDL_Texture* texture) {
    return texture && IsOpaque(texture);
}

void Renderer::ClearOpaqueMark(SDL_Texture* texture) {
    if (HasOpaqueMark(texture)) {
        SDL_SetTextureUserData(texture, nullptr);
    }
}

FrameCapture Renderer::CaptureFrame() const {
    if (surface_) {
        FrameCapture capture(width_, height_, surface_->format->format);
        if (capture.Empty()) {
            return {};
        }
        SDL_LockSurface(surface_);
        const auto* source = static_cast<const std::uint8_t*>(surface_->pixels);
        const auto rowBytes = static_cast<std::size_t>(capture.Pitch());
        if (surface_->pitch == capture.Pitch()) {
            std::memcpy(capture.Bytes(), source, rowBytes * static_cast<std::size_t>(height_));
        } else {
            for (int y = 0; y < height_; ++y) {
                std::memcpy(capture.Bytes() + rowBytes * static_cast<std::size_t>(y),
                            source + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch),
                            rowBytes);
            }
        }
        SDL_UnlockSurface(surface_);
        return capture;
    }
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (target_) {
        SDL_QueryTexture(target_, &format, nullptr, nullptr, nullptr);
    }
    FrameCapture capture(width_, height_, format);
    if (capture.Empty() ||
        SDL_RenderReadPixels(renderer_, nullptr, format, capture.Bytes(), capture.Pitch()) != 0) {
        Log::Error(std::string("Renderer: cannot read the pixels: ") + SDL_GetError());
        return {};
    }
    return capture;
}

Picture Renderer::ReadPixels() const {
    return CaptureFrame().ToPicture();
}

void Renderer::Present() {
    if (!target_) {
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect box = Letterbox(renderer_, width_, height_);
    SDL_RenderCopy(renderer_, target_, nullptr, &box);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
}

} // namespace engine
