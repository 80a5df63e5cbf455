#pragma once

#include "engine/core/Math.h"

namespace engine {

// A unit rotation quaternion. It converts to and from the engine's Euler angles (degrees,
// applied Z first, then X, then Y: the matrix Ry·Rx·Rz of Mat4::RotationEuler), so a
// rotation can be interpolated along the shortest arc and written back as Euler angles.
struct Quaternion {
    float w = 1, x = 0, y = 0, z = 0;

    static Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    static Quaternion FromEuler(Vec3 degrees);
    // Euler angles (degrees) whose Ry·Rx·Rz matrix is this rotation; x in [-90, 90].
    Vec3 ToEuler() const;
    Mat4 ToMatrix() const;

    Quaternion operator*(const Quaternion& o) const;
    float Dot(const Quaternion& o) const { return w * o.w + x * o.x + y * o.y + z * o.z; }
    Quaternion Normalized() const;

    // Spherical interpolation along the shorter of the two arcs between a and b.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // The angle in degrees of the rotation that takes a to b (0..180).
    static float Angle(const Quaternion& a, const Quaternion& b);
};

} // namespace engine
