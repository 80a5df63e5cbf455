#pragma once

#include "engine/core/Math.h"

namespace engine {

// The arithmetic a value tween needs: a + b, a - b and a × s. The default uses
// the type's own operators (float, Vec2, Vec3); types without them specialise
// this template.
template <typename T> struct TweenArithmetic {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Subtract(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float s) { return a * s; }
};

// Colours tween channel by channel, alpha included.
template <> struct TweenArithmetic<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Subtract(const Color& a, const Color& b) {
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    }
    static Color Scale(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

} // namespace engine
