#pragma once

#include <cstdint>

namespace engine {

// The one process-wide random generator. Tests set the seed to make draws repeatable.
class Random {
public:
    static void SetSeed(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

} // namespace engine
