#pragma once

#include "engine/core/Math.h"
#include "engine/render/Rgba8.h"

namespace marivel::Utility {

// Comparisons of 8-bit colours used by the colouring page.
struct Color32Extensions {
    static bool IsEqualTo(engine::Rgba8 a, engine::Rgba8 b) { return a == b; }
    // r + g + b (0 to 765); alpha is ignored.
    static int GetSumOfColorValues(engine::Rgba8 c) { return int(c.r) + int(c.g) + int(c.b); }
    static bool IsLighterThan(engine::Rgba8 a, engine::Rgba8 b) {
        return GetSumOfColorValues(a) > GetSumOfColorValues(b);
    }
    static bool IsDarkerThan(engine::Rgba8 a, engine::Rgba8 b) {
        return GetSumOfColorValues(a) < GetSumOfColorValues(b);
    }
};

struct Vector3Extensions {
    static engine::Vec3 Divide(engine::Vec3 a, engine::Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
};

} // namespace marivel::Utility
