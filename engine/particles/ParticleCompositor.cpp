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
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Two RGBA pixels, one 16-bit lane per channel.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

// Each lane / 255 rounded, exact for lanes up to 255 * 255.
inline Lanes Div255(Lanes x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline Lanes Load(const void* pixels) {
    Bytes b;
    std::memcpy(&b, pixels, sizeof b);
    return __builtin_convertvector(b, Lanes);
}

// src (premultiplied) scaled by k per channel, over dst: src * k + dst * (1 - its alpha).
// Each scaled source channel is at most its alpha, so no lane passes 255.
inline Lanes Over(Lanes src, Lanes k, Lanes dst) {
    Lanes source = Div255(src * k);
    Lanes alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
    return source + Div255(dst * (Lanes{} + 255 - alpha));
}
} // namespace

void ParticleCompositor::Blend(const Stamp& s, int x0, int y0, int x1, int y1, int blockWidth) {
    // The tinted source in premultiplied alpha is (P.rgb * tint.rgb * tint.a, P.a * tint.a);
    // over the target that gives source + target * (1 - source alpha), channel by channel.
    const unsigned ta = s.tint.a;
    const auto kr = static_cast<std::uint16_t>(Div255(s.tint.r * ta));
    const auto kg = static_cast<std::uint16_t>(Div255(s.tint.g * ta));
    const auto kb = static_cast<std::uint16_t>(Div255(s.tint.b * ta));
    const auto ka = static_cast<std::uint16_t>(ta);
    const Lanes k{kr, kg, kb, ka, kr, kg, kb, ka};
    int rowFrom = std::max(0, y0 - s.y), rowTo = std::min(s.image.height, y1 - s.y);
    for (int row = rowFrom; row < rowTo; ++row) {
        ParticleSpriteCache::Span span = s.image.rows[row];
        int from = std::max(span.begin, x0 - s.x), to = std::min(span.end, x1 - s.x);
        const Rgba8* src = s.image.picture->Row(row);
        std::uint32_t* dst =
            block_.data() + static_cast<std::size_t>(s.y + row - y0) * blockWidth + (s.x - x0);
        int i = from;
        for (; i + 2 <= to; i += 2) {
            Bytes out = __builtin_convertvector(Over(Load(src + i), k, Load(dst + i)), Bytes);
            std::memcpy(dst + i, &out, sizeof out);
        }
        if (i < to) {
            std::uint32_t pair[2] = {0, 0};
            Rgba8 one[2] = {src[i], Rgba8{}};
            std::memcpy(pair, dst + i, sizeof pair[0]);
            Bytes out = __builtin_convertvector(Over(Load(one), k, Load(pair)), Bytes);
            std::memcpy(dst + i, &out, sizeof pair[0]);
        }
    }
}

ParticleCompositor::~ParticleCompositor() {
    Release();
}

void ParticleCompositor::Release() {
    if (texture_ && Renderer::IsAlive(rendererId_)) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
    rendererId_ = 0;
    textureWidth_ = textureHeight_ = 0;
}

void ParticleCompositor::Draw(Renderer& target, const std::vector<Stamp>& stamps) {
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
    if (x0 >= x1 || y0 >= y1) {
        return;
    }

    if (!texture_ || rendererId_ != target.Id() || textureWidth_ != target.Width() ||
        textureHeight_ != target.Height()) {
        Release();
        texture_ = SDL_CreateTexture(native, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     target.Width(), target.Height());
        if (!texture_) {
            Log::Error(std::string("Particles: cannot create the drawing block: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        rendererId_ = target.Id();
        textureWidth_ = target.Width();
        textureHeight_ = target.Height();
    }

    SDL_Rect block{x0, y0, x1 - x0, y1 - y0};
    int pitch = block.w * 4;
    block_.resize(static_cast<std::size_t>(block.w) * block.h);
    if (SDL_RenderReadPixels(native, &block, SDL_PIXELFORMAT_RGBA32, block_.data(), pitch) != 0) {
        Log::Error(std::string("Particles: cannot read the target: ") + SDL_GetError());
        return;
    }

    for (const Stamp& s : stamps) {
        Blend(s, x0, y0, x1, y1, block.w);
    }

    SDL_UpdateTexture(texture_, &block, block_.data(), pitch);
    PixelRect source{block.x, block.y, block.w, block.h};
    target.DrawRect(texture_, &source, static_cast<float>(block.x), static_cast<float>(block.y),
                    static_cast<float>(block.w), static_cast<float>(block.h), Rgba8{255, 255, 255, 255});
}

} // namespace engine
