/*
 * Particle stamps are blended on the CPU, two pixels at a time, into a block of 32-bit pixels.
 * Draw writes directly into the target's pixels when the renderer offers them; otherwise
 * DrawByReadBack copies the touched block out, blends into it and draws it back through a
 * streaming texture. Both paths use Blend, and the Target they pass tells it the block's origin,
 * clip and channel order. Stamps are blended in list order, so later ones lie on top.
 */
#include "engine/particles/ParticleCompositor.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {
// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline unsigned Div255(unsigned x) {
    // For 25650 (100.59 when divided) this gives 25778, then 25778 + 100 = 25878, and the final
    // shift yields 101.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Two RGBA pixels, one 16-bit lane per channel.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

// Each lane / 255 rounded, exact for lanes up to 255 * 255.
inline Lanes Div255(Lanes x) {
    // The largest input, 65025, grows to 65407 at most on the way, so a 16-bit lane does not
    // overflow.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Reads eight bytes, so two whole pixels must be readable at the address. The memcpy lets it start
// at any alignment, and widening leaves room for the products.
inline Lanes Load(const void* pixels) {
    Bytes b;
    std::memcpy(&b, pixels, sizeof b);
    return __builtin_convertvector(b, Lanes);
}

// src (premultiplied) scaled by k per channel, over dst: src * k + dst * (1 - its alpha).
// Each scaled source channel is at most its alpha, so no lane passes 255.
inline Lanes Over(Lanes src, Lanes k, Lanes dst) {
    // With source 255, k 128 and target 100, the scaled source is 128 and the target keeps 100 *
    // 127 / 255 = 50, giving 178.
    Lanes source = Div255(src * k);
    // Lanes 3 and 7 hold the two alphas; each is spread over the four channels of its own pixel.
    Lanes alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
    return source + Div255(dst * (Lanes{} + 255 - alpha));
}
} // namespace

void ParticleCompositor::Blend(const Stamp& s, const Target& t) {
    // The tinted source in premultiplied alpha is (P.rgb * tint.rgb * tint.a, P.a * tint.a);
    // over the target that gives source + target * (1 - source alpha), channel by channel.
    const unsigned ta = s.tint.a;
    // The picture's colours already carry their own alpha, so just the tint's alpha is multiplied
    // in. A red of 200 at alpha 128 gives 100.
    const auto kr = static_cast<std::uint16_t>(Div255(s.tint.r * ta));
    const auto kg = static_cast<std::uint16_t>(Div255(s.tint.g * ta));
    const auto kb = static_cast<std::uint16_t>(Div255(s.tint.b * ta));
    const auto ka = static_cast<std::uint16_t>(ta);
    // In an ARGB8888 target red and blue trade places; alpha is the fourth byte either way.
    const Lanes k = t.argb ? Lanes{kb, kg, kr, ka, kb, kg, kr, ka} : Lanes{kr, kg, kb, ka, kr, kg, kb, ka};
    // Pictures are stored as RGBA, so for an ARGB target red and blue are swapped on loading to
    // line up with k and the target.
    auto source = [&t](const void* pixels) {
        Lanes v = Load(pixels);
        return t.argb ? __builtin_shufflevector(v, v, 2, 1, 0, 3, 6, 5, 4, 7) : v;
    };
    // Clip edges are turned into picture rows: a stamp at y -3 with the clip starting at 0 begins
    // at row 3.
    int rowFrom = std::max(0, t.y0 - s.y), rowTo = std::min(s.image.height, t.y1 - s.y);
    for (int row = rowFrom; row < rowTo; ++row) {
        ParticleSpriteCache::Span span = s.image.rows[row];
        // The row's span narrows the columns further. If from reaches to, neither the loop nor the
        // tail runs.
        int from = std::max(span.begin, t.x0 - s.x), to = std::min(span.end, t.x1 - s.x);
        const Rgba8* src = s.image.picture->Row(row);
        // This is where picture column 0 would land, possibly left of the block. Adding i, which
        // starts at from, brings it inside. Stride counts pixels, not bytes.
        std::uint32_t* dst =
            t.pixels + static_cast<std::ptrdiff_t>(s.y + row - t.originY) * t.stride + (s.x - t.originX);
        int i = from;
        for (; i + 2 <= to; i += 2) {
            Bytes out = __builtin_convertvector(Over(source(src + i), k, Load(dst + i)), Bytes);
            std::memcpy(dst + i, &out, sizeof out);
        }
        // An odd last pixel is paired with a blank one in local buffers, and four bytes are
        // written back, so nothing beyond the span is read or changed.
        if (i < to) {
            std::uint32_t pair[2] = {0, 0};
            Rgba8 one[2] = {src[i], Rgba8{}};
            std::memcpy(pair, dst + i, sizeof pair[0]);
            Bytes out = __builtin_convertvector(Over(source(one), k, Load(pair)), Bytes);
            std::memcpy(dst + i, &out, sizeof pair[0]);
        }
    }
}

ParticleCompositor::~ParticleCompositor() {
    Release();
}

void ParticleCompositor::Release() {
    // SDL destroys a renderer's textures along with it, so the texture is freed here only while
    // its renderer is alive.
    if (texture_ && Renderer::IsAlive(rendererId_)) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
    rendererId_ = 0;
    textureWidth_ = textureHeight_ = 0;
}

void ParticleCompositor::Draw(Renderer& target, const std::vector<Stamp>& stamps) {
    if (stamps.empty()) {
        return;
    }
    if (auto direct = target.BeginDirectDraw()) {
        // Straight into the target's own pixels: no read-back, upload or copy.
        const PixelRect& clip = direct->clip;
        // The pixels start at the target's corner, so the origin is 0, 0 and the clip alone limits
        // the writes.
        Target into{direct->pixels,  direct->stride,  0,   0, clip.x, clip.y,
                    clip.x + clip.w, clip.y + clip.h, true};
        if (clip.w > 0 && clip.h > 0) {
            for (const Stamp& s : stamps) {
                Blend(s, into);
            }
        }
        return;
    }
    DrawByReadBack(target, stamps);
}

void ParticleCompositor::DrawByReadBack(Renderer& target, const std::vector<Stamp>& stamps) {
    SDL_Renderer* native = target.Native();
    // The block every stamp touches, inside the target and its clip.
    SDL_Rect bounds{0, 0, target.Width(), target.Height()};
    if (SDL_RenderIsClipEnabled(native)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(native, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) {
            return;
        }
    }
    // The box starts inside out, with its minimum at the far edges, so the first stamp's bounds
    // can replace both ends.
    int x0 = bounds.x + bounds.w, y0 = bounds.y + bounds.h, x1 = bounds.x, y1 = bounds.y;
    for (const Stamp& s : stamps) {
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x + s.image.width);
        y1 = std::max(y1, s.y + s.image.height);
    }
    x0 = std::max(x0, bounds.x);
    y0 = std::max(y0, bounds.y);
    x1 = std::min(x1, bounds.x + bounds.w);
    y1 = std::min(y1, bounds.y + bounds.h);
    // No stamp reaches the visible area, so the read-back is skipped.
    if (x0 >= x1 || y0 >= y1) {
        return;
    }

    // The texture has the size of the whole target, so a block that changes from frame to frame
    // does not force a new one.
    if (!texture_ || rendererId_ != target.Id() || textureWidth_ != target.Width() ||
        textureHeight_ != target.Height()) {
        Release();
        texture_ = SDL_CreateTexture(native, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     target.Width(), target.Height());
        if (!texture_) {
            Log::Error(std::string("Particles: cannot create the drawing block: ") + SDL_GetError());
            return;
        }
        // The block already contains the target's old pixels under the stamps; blending it again
        // would apply them twice.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        rendererId_ = target.Id();
        textureWidth_ = target.Width();
        textureHeight_ = target.Height();
    }

    SDL_Rect block{x0, y0, x1 - x0, y1 - y0};
    int pitch = block.w * 4;
    // Old contents do not matter, as the read-back fills the whole block.
    block_.resize(static_cast<std::size_t>(block.w) * block.h);
    if (SDL_RenderReadPixels(native, &block, SDL_PIXELFORMAT_RGBA32, block_.data(), pitch) != 0) {
        Log::Error(std::string("Particles: cannot read the target: ") + SDL_GetError());
        return;
    }

    // Origin and clip start both lie at x0, y0: target pixel (x0, y0) is the first element of
    // block_.
    const Target into{block_.data(), block.w, x0, y0, x0, y0, x1, y1, false};
    for (const Stamp& s : stamps) {
        Blend(s, into);
    }

    // The block goes to the same position in the texture as in the target, so one rectangle serves
    // for upload, source and destination. The white tint leaves the colours unchanged.
    SDL_UpdateTexture(texture_, &block, block_.data(), pitch);
    PixelRect source{block.x, block.y, block.w, block.h};
    target.DrawRect(texture_, &source, static_cast<float>(block.x), static_cast<float>(block.y),
                    static_cast<float>(block.w), static_cast<float>(block.h), Rgba8{255, 255, 255, 255});
}

} // namespace engine
