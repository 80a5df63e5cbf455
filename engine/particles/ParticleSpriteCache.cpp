#include "engine/particles/ParticleSpriteCache.h"

#include <algorithm>
#include <cmath>

// The copies must come out the same on every machine: no fused multiply-adds.
#if defined(__clang__)
#pragma clang fp contract(off)
#endif

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = 4; // per axis and pixel

// The smallest size covering `extent` pixels with the parity of `base`, so the
// copy's centre stays on the same pixel grid as the upright copy's.
int CoverWithParity(double extent, int base) {
    int n = std::max(1, static_cast<int>(std::ceil(extent - 1e-4)));
    if ((n - base) % 2 != 0) {
        ++n;
    }
    return n;
}

// The sprite's region drawn width x height and turned by step/steps of a full
// turn, sampled kSamples x kSamples times per pixel, in premultiplied alpha.
Picture Rasterise(const Picture& source, SpriteRect rect, int width, int height, int step, int steps,
                  int& outWidth, int& outHeight) {
    double c = 1, s = 0;
    int quarter = steps / 4;
    if (step % quarter == 0) {
        static constexpr double kCos[4] = {1, 0, -1, 0};
        static constexpr double kSin[4] = {0, 1, 0, -1};
        c = kCos[step / quarter];
        s = kSin[step / quarter];
    } else {
        double a = 2 * kPi * step / steps;
        c = std::cos(a);
        s = std::sin(a);
    }
    int outW = CoverWithParity(std::abs(width * c) + std::abs(height * s), width);
    int outH = CoverWithParity(std::abs(width * s) + std::abs(height * c), height);
    outWidth = outW;
    outHeight = outH;

    int rx = static_cast<int>(std::lround(rect.x)), ry = static_cast<int>(std::lround(rect.y));
    int rw = std::max(1, static_cast<int>(std::lround(rect.width)));
    int rh = std::max(1, static_cast<int>(std::lround(rect.height)));
    Picture out(outW, outH);
    for (int y = 0; y < outH; ++y) {
        Rgba8* row = out.Row(y);
        for (int x = 0; x < outW; ++x) {
            unsigned sumA = 0, sumR = 0, sumG = 0, sumB = 0;
            for (int j = 0; j < kSamples; ++j) {
                // Offsets from the copy's centre in pixels, y up.
                double qy = outH / 2.0 - (y + (j + 0.5) / kSamples);
                for (int i = 0; i < kSamples; ++i) {
                    double qx = x + (i + 0.5) / kSamples - outW / 2.0;
                    // Undo the rotation to find the point on the upright sprite.
                    double lx = qx * c + qy * s;
                    double ly = qy * c - qx * s;
                    double u = (lx + width / 2.0) / width;
                    double v = (height / 2.0 - ly) / height; // from the top
                    if (u < 0 || u >= 1 || v < 0 || v >= 1) {
                        continue;
                    }
                    int sx = rx + std::min(rw - 1, static_cast<int>(u * rw));
                    int sy = ry + std::min(rh - 1, static_cast<int>(v * rh));
                    if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) {
                        continue;
                    }
                    Rgba8 p = source.Row(sy)[sx];
                    sumA += p.a;
                    sumR += p.r * p.a;
                    sumG += p.g * p.a;
                    sumB += p.b * p.a;
                }
            }
            if (sumA == 0) {
                continue;
            }
            // Premultiplied: each colour channel is at most the alpha.
            constexpr unsigned n = kSamples * kSamples;
            auto premultiplied = [](unsigned sum) {
                return static_cast<std::uint8_t>((sum + 255 * n / 2) / (255 * n));
            };
            row[x] = {premultiplied(sumR), premultiplied(sumG), premultiplied(sumB),
                      static_cast<std::uint8_t>((sumA + n / 2) / n)};
        }
    }
    return out;
}
} // namespace

std::shared_ptr<ParticleSpriteCache> ParticleSpriteCache::Shared(const Sprite& sprite) {
    // By the sprite's picture (its texture and rectangle), whichever Sprite object names it.
    struct Entry {
        std::weak_ptr<Texture> texture;
        SpriteRect rect;
        std::shared_ptr<ParticleSpriteCache> cache;
    };
    static std::vector<Entry> entries; // the last asked for at the back
    std::erase_if(entries, [](const Entry& e) { return e.texture.expired(); });
    const std::shared_ptr<Texture>& texture = sprite.texture();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.rect == sprite.rect() && e.texture.lock() == texture;
    });
    if (found != entries.end()) {
        std::rotate(found, found + 1, entries.end());
        return entries.back().cache;
    }
    if (entries.size() >= kSharedSprites) {
        entries.erase(entries.begin());
    }
    entries.push_back({texture, sprite.rect(), std::make_shared<ParticleSpriteCache>()});
    return entries.back().cache;
}

int ParticleSpriteCache::RotationSteps(int width, int height) {
    // A step of 2*pi/steps moves a corner at radius r by 2*pi*r/steps; keep
    // that at one pixel so rounding to the nearest step is off by half a pixel.
    double radius = std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height) / 2;
    int quarterSteps = std::max(1, static_cast<int>(std::ceil(2 * kPi * radius / 4)));
    return 4 * quarterSteps;
}

ParticleSpriteCache::Image ParticleSpriteCache::Get(const Sprite& sprite, int height, float degrees) {
    const Texture* texture = sprite.texture().get();
    SpriteRect rect = sprite.rect();
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 || rect.width <= 0 || rect.height <= 0 ||
        height < 1 || height > kMaxHeight || !std::isfinite(degrees)) {
        return {};
    }
    const void* pixels = texture->Pixels().Bytes();
    if (texture != source_ || pixels != sourcePixels_ || !(rect == rect_)) {
        Clear();
        source_ = texture;
        sourcePixels_ = pixels;
        rect_ = rect;
    }
    if (sizes_.empty()) {
        sizes_.resize(kMaxHeight + 1);
    }
    Size& size = sizes_[static_cast<std::size_t>(height)];
    if (size.steps == 0) {
        size.width = std::max(1, static_cast<int>(std::lround(height * rect.width / rect.height)));
        size.steps = RotationSteps(size.width, height);
        size.rotations.resize(static_cast<std::size_t>(size.steps));
    }
    if (size.width > 4 * kMaxHeight) {
        return {};
    }
    double turns = degrees / 360.0;
    int step = static_cast<int>(std::lround((turns - std::floor(turns)) * size.steps)) % size.steps;

    std::unique_ptr<Entry>& slot = size.rotations[static_cast<std::size_t>(step)];
    if (!slot && count_ >= maxImages_) {
        return {}; // full until the next TrimWhenFull: images handed out this frame stay valid
    }
    if (!slot) {
        slot = std::make_unique<Entry>();
        ++count_;
        int w = 0, h = 0;
        slot->picture = Rasterise(texture->Pixels(), rect, size.width, height, step, size.steps, w, h);
        slot->rows.resize(static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            const Rgba8* row = slot->picture.Row(y);
            Span& span = slot->rows[static_cast<std::size_t>(y)];
            span.begin = 0;
            while (span.begin < w && row[span.begin].a == 0) {
                ++span.begin;
            }
            span.end = w;
            while (span.end > span.begin && row[span.end - 1].a == 0) {
                --span.end;
            }
        }
    }
    return {&slot->picture, slot->rows.data(), slot->picture.Width(), slot->picture.Height()};
}

} // namespace engine
