#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Ready-made copies of one sprite at whole pixel heights and a few rotation
// steps, so particles can be stamped unscaled on whole pixels instead of
// rasterising textured triangles. Each copy is supersampled from the sprite
// once, when first asked for, and knows which pixels of each row it covers.
//
// Rotations are rounded to steps fine enough that the sprite's corners land
// within about half a pixel of where an exact rotation puts them, so a small
// particle turned by a few degrees uses its upright copy.
class ParticleSpriteCache {
public:
    // The columns [begin, end) of a row that are not fully transparent.
    struct Span {
        int begin = 0, end = 0;
    };
    struct Image {
        const Picture* picture = nullptr; // premultiplied alpha, centred on the particle
        const Span* rows = nullptr;       // one span per row of the picture
        int width = 0, height = 0;
    };

    // Copies taller than this are not cached (draw those another way).
    static constexpr int kMaxHeight = 128;
    // The most copies kept by default: a full cache makes no more (Get answers an empty image)
    // until TrimWhenFull, which a drawer calls before it asks for a frame's images, starts afresh.
    static constexpr std::size_t kMaxImages = 4096;

    explicit ParticleSpriteCache(std::size_t maxImages = kMaxImages) : maxImages_(maxImages) {}

    // The cache of the sprite's copies that every particle system drawing it shares, so sibling
    // emitters of one sprite and an effect made again (each new burst of confetti) reuse the
    // copies instead of making them anew. Kept for the kSharedSprites sprites asked for last
    // (a sprite with no texture gets a cache of its own).
    static std::shared_ptr<ParticleSpriteCache> Shared(const Sprite& sprite);
    static constexpr std::size_t kSharedSprites = 8;

    // The sprite `height` pixels tall (width from its aspect) turned by
    // `degrees` counter-clockwise on screen. An empty image when the sprite
    // has no pixels, height is out of 1..kMaxHeight or the cache is full. The
    // image stays valid until the cache is trimmed, cleared or meets another
    // sprite.
    Image Get(const Sprite& sprite, int height, float degrees);
    // The number of rotation steps in a full turn for a width x height copy
    // (a multiple of four, so quarter turns are exact).
    static int RotationSteps(int width, int height);

    void TrimWhenFull() {
        if (count_ >= maxImages_) {
            Clear();
        }
    }
    void Clear() {
        sizes_.clear();
        count_ = 0;
    }
    // The number of copies made since the cache was last cleared.
    std::size_t size() const { return count_; }

private:
    struct Entry {
        Picture picture;
        std::vector<Span> rows;
    };

    const Texture* source_ = nullptr;
    const void* sourcePixels_ = nullptr;
    SpriteRect rect_;
    // Per pixel height: the copy's width, its rotation steps and the copies made so far.
    struct Size {
        int width = 0, steps = 0;
        std::vector<std::unique_ptr<Entry>> rotations;
    };

    std::vector<Size> sizes_; // indexed by height, 0..kMaxHeight
    std::size_t count_ = 0;
    std::size_t maxImages_ = kMaxImages;
};

} // namespace engine
