#pragma once

#include "engine/core/Random.h"

#include <algorithm>

namespace marivel {

// A value drawn uniformly between two bounds given in either order, so a
// range written the wrong way round in design data still draws inside it.
inline float RandomBetween(float a, float b) {
    return engine::Random::Range(std::min(a, b), std::max(a, b));
}

} // namespace marivel
