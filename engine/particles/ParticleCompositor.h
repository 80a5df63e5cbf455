#pragma once

#include "engine/particles/ParticleSpriteCache.h"
#include "engine/render/Rgba8.h"

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine {

class Renderer;

// Draws many small unscaled sprite copies into a software-rendered target in
// one go, blending every copy in order with its tint (the same "over" SDL's
// blended, colour- and alpha-modulated copies use). A target drawing into its
// own surface (headless) is blended into directly; otherwise the block of
// target pixels the copies cover is read back, blended and written back with
// one unblended copy. Integer arithmetic only, so the pixels are the same on
// every machine, either way.
class ParticleCompositor {
public:
    struct Stamp {
        ParticleSpriteCache::Image image;
        int x = 0, y = 0; // top-left in target pixels
        Rgba8 tint;
    };

    ParticleCompositor() = default;
    ~ParticleCompositor();
    ParticleCompositor(const ParticleCompositor&) = delete;
    ParticleCompositor& operator=(const ParticleCompositor&) = delete;

    // Blends the stamps (later ones on top) into target. Counts as one draw.
    void Draw(Renderer& target, const std::vector<Stamp>& stamps);
    // The same through a read-back block, the way for targets without pixels of their own (the
    // window's); Draw takes it when the target has none.
    void DrawByReadBack(Renderer& target, const std::vector<Stamp>& stamps);

private:
    void Release();
    // Where one stamp blends: the pixels [x0, x1) x [y0, y1) of a buffer whose first word is
    // the pixel (originX, originY) and whose rows are `stride` words apart; `argb` when its
    // words are ARGB8888 (blue first in memory), else RGBA bytes.
    struct Target {
        std::uint32_t* pixels = nullptr;
        int stride = 0, originX = 0, originY = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool argb = false;
    };
    static void Blend(const Stamp& s, const Target& target);

    std::vector<std::uint32_t> block_; // RGBA bytes in memory order, one pixel each
    SDL_Texture* texture_ = nullptr;   // streaming, the target's size
    std::uint64_t rendererId_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
};

} // namespace engine
