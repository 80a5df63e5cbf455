#pragma once

#include <cstdint>

namespace engine {

// One pixel or colour: red, green, blue and alpha, 8 bits each, straight (not
// premultiplied) alpha. Laid out in this byte order in memory, so an array of
// Rgba8 is the SDL_PIXELFORMAT_RGBA32 layout on every machine.
struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;

    static constexpr Rgba8 Transparent() { return {0, 0, 0, 0}; }
    static constexpr Rgba8 Black() { return {0, 0, 0, 255}; }
    static constexpr Rgba8 White() { return {255, 255, 255, 255}; }
};

static_assert(sizeof(Rgba8) == 4, "Rgba8 must be exactly four bytes");

} // namespace engine
