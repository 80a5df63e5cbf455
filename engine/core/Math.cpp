/*
 * Builds, combines and undoes the affine transforms that place points in space. The factories
 * start from the identity that a default Mat4 holds and fill in just the cells they need. Products
 * act from right to left on column vectors, so TRS scales a point first, then rotates it, then
 * moves it.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace engine {

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// A zero angle leaves its axis matrix as the exact identity. With (0, 0, 90) only rz is filled,
// and the point (1, 0, 0) lands at about (0, 1, 0).
Mat4 Mat4::RotationEuler(Vec3 d) {
    constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
    Mat4 rx, ry, rz;
    if (d.x != 0) {
        float c = std::cos(d.x * toRad), s = std::sin(d.x * toRad);
        rx.at(1, 1) = c;
        rx.at(1, 2) = -s;
        rx.at(2, 1) = s;
        rx.at(2, 2) = c;
    }
    if (d.y != 0) {
        float c = std::cos(d.y * toRad), s = std::sin(d.y * toRad);
        ry.at(0, 0) = c;
        ry.at(0, 2) = s;
        ry.at(2, 0) = -s;
        ry.at(2, 2) = c;
    }
    if (d.z != 0) {
        float c = std::cos(d.z * toRad), s = std::sin(d.z * toRad);
        rz.at(0, 0) = c;
        rz.at(0, 1) = -s;
        rz.at(1, 0) = s;
        rz.at(1, 1) = c;
    }
    return ry * rx * rz;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    return Translation(t) * RotationEuler(e) * Scale(s);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * o.at(k, col);
            }
            r.at(row, col) = sum;
        }
    }
    return r;
}

// The bottom row is not read and nothing is divided by w, so the result is right for affine
// matrices only.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, so an offset is turned and scaled but not moved.
Vec3 Mat4::TransformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    if (det != 0) {
        float inv = 1.0f / det;
        r.at(0, 0) = (e * i - f * h) * inv;
        r.at(0, 1) = (c * h - b * i) * inv;
        r.at(0, 2) = (b * f - c * e) * inv;
        r.at(1, 0) = (f * g - d * i) * inv;
        r.at(1, 1) = (a * i - c * g) * inv;
        r.at(1, 2) = (c * d - a * f) * inv;
        r.at(2, 0) = (d * h - e * g) * inv;
        r.at(2, 1) = (b * g - a * h) * inv;
        r.at(2, 2) = (a * e - b * d) * inv;
    } else {
        // A flat transform (depth scale 0, as 2D objects are scaled (x, y, 0)): invert the x-y
        // part alone and let depth pass through, so screen points still map into the object.
        float det2 = a * e - b * d;
        if (det2 == 0) {
            return r;
        }
        float inv = 1.0f / det2;
        // r began as the identity, so cell (2, 2) stays 1 and depth is only shifted by the
        // translation below.
        r.at(0, 0) = e * inv;
        r.at(0, 1) = -b * inv;
        r.at(1, 0) = -d * inv;
        r.at(1, 1) = a * inv;
    }
    // Undoing q = A * p + t gives p = inv(A) * q - inv(A) * t, hence the negated column. With
    // scale 2 and t.x = 10, it.x is 5, so x = 14 maps to 14 * 0.5 - 5 = 2.
    Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    Vec3 it = r.TransformVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

} // namespace engine
