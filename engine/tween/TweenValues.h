#pragma once

namespace engine {

// Plain value types that tweens can animate directly. Engine types (vectors,
// colours of the scene and UI layers) convert to and from these in the
// shortcuts, or can be tweened themselves when they offer the same operators
// (a + b, a - b, a * float).

struct TweenVector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend TweenVector2 operator+(TweenVector2 a, TweenVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend TweenVector2 operator-(TweenVector2 a, TweenVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend TweenVector2 operator*(TweenVector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(TweenVector2, TweenVector2) = default;
};

struct TweenVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend TweenVector3 operator+(TweenVector3 a, TweenVector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend TweenVector3 operator-(TweenVector3 a, TweenVector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend TweenVector3 operator*(TweenVector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(TweenVector3, TweenVector3) = default;
};

// RGBA, each channel 0..1.
struct TweenColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    friend TweenColor operator+(TweenColor x, TweenColor y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend TweenColor operator-(TweenColor x, TweenColor y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend TweenColor operator*(TweenColor x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend bool operator==(TweenColor, TweenColor) = default;
};

} // namespace engine
