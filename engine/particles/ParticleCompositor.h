#pragma once

#include "engine/particles/ParticleSpriteCache.h"
#include "engine/render/Rgba8.h"

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine {

class Renderer;

// Draws many small unscaled sprite copies into a software-rendered target in
// one go: reads back the block of target pixels they cover, blends every copy
// over it in order with its tint (the same "over" SDL's blended, colour- and
// alpha-modulated copies use), and writes the block back with one unblended
// copy. Integer arithmetic only, so the pixels are the same on every machine.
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

private:
    void Release();
    // One stamp over the block [x0, x1) x [y0, y1) of target pixels.
    void Blend(const Stamp& s, int x0, int y0, int x1, int y1, int blockWidth);

    std::vector<std::uint32_t> block_; // RGBA bytes in memory order, one pixel each
    SDL_Texture* texture_ = nullptr;   // streaming, the target's size
    std::uint64_t rendererId_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
};

} // namespace engine
