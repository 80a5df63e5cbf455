/*
 * Draws integers and floats from one shared generator, seeded on first use and guarded by a mutex.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

void Random::SetSeed(std::uint32_t seed) {
    std::lock_guard lock(Mutex());
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::lock_guard lock(Mutex());
    // This distribution includes both ends, hence the minus 1: Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    std::lock_guard lock(Mutex());
    // This distribution excludes its upper end; for max = 1 the bound is the next float above 1,
    // so 1 can be drawn.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

float Random::Value() {
    // Range takes the lock, so it must not be held here.
    return Range(0.0f, 1.0f);
}

} // namespace engine
