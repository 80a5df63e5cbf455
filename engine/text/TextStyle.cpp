/*
 * Folds the fields of a text style one after another into a single hash, each step stirring the
 * running seed so that the order of the values matters.
 */
#include "engine/text/TextStyle.h"

#include <bit>
#include <functional>

namespace engine {

namespace {

void Mix(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

size_t HashStyle(const TextStyle& s) {
    size_t seed = std::hash<std::string>()(s.family);
    Mix(seed, static_cast<size_t>(s.fontSize));
    Mix(seed, std::bit_cast<uint32_t>(s.colour));
    Mix(seed, static_cast<size_t>(s.boxWidth));
    Mix(seed, static_cast<size_t>(s.boxHeight));
    // Small fields share one value, each in its own bits: Right (2), Middle (1), Truncate (1) and
    // wrap on give 2 + 16 + 256 + 4096 = 4370.
    Mix(seed, static_cast<size_t>(s.horizontal) | static_cast<size_t>(s.vertical) << 4 |
                  static_cast<size_t>(s.overflow) << 8 | static_cast<size_t>(s.wrap) << 12 |
                  static_cast<size_t>(s.autoSize) << 13 | static_cast<size_t>(s.rightToLeft) << 14);
    Mix(seed, std::bit_cast<uint32_t>(s.lineSpacing));
    Mix(seed, static_cast<size_t>(s.minSize));
    Mix(seed, static_cast<size_t>(s.maxSize));
    return seed;
}

} // namespace engine
