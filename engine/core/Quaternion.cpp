#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kToDeg = 180.0f / std::numbers::pi_v<float>;
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    float length = axis.Length();
    if (length == 0) {
        return Identity();
    }
    float half = degrees * kToRad * 0.5f;
    float s = std::sin(half) / length;
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quaternion Quaternion::FromEuler(Vec3 d) {
    // The same order as Mat4::RotationEuler: R = Ry · Rx · Rz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Mat4 Quaternion::ToMatrix() const {
    Mat4 m;
    m.at(0, 0) = 1 - 2 * (y * y + z * z);
    m.at(0, 1) = 2 * (x * y - w * z);
    m.at(0, 2) = 2 * (x * z + w * y);
    m.at(1, 0) = 2 * (x * y + w * z);
    m.at(1, 1) = 1 - 2 * (x * x + z * z);
    m.at(1, 2) = 2 * (y * z - w * x);
    m.at(2, 0) = 2 * (x * z - w * y);
    m.at(2, 1) = 2 * (y * z + w * x);
    m.at(2, 2) = 1 - 2 * (x * x + y * y);
    return m;
}

Vec3 Quaternion::ToEuler() const {
    // For R = Ry(b) · Rx(a) · Rz(c): m12 = -sin a, m02 = sin b cos a, m22 = cos b cos a,
    // m10 = cos a sin c, m11 = cos a cos c.
    Mat4 m = Normalized().ToMatrix();
    float sinX = std::clamp(-m.at(1, 2), -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay, az;
    if (std::abs(sinX) < 0.99999f) {
        ay = std::atan2(m.at(0, 2), m.at(2, 2));
        az = std::atan2(m.at(1, 0), m.at(1, 1));
    } else {
        // Looking straight up or down: only y + z (or y - z) is defined; put it all in y.
        ay = std::atan2(-m.at(2, 0), m.at(0, 0));
        az = 0;
    }
    return {ax * kToDeg, ay * kToDeg, az * kToDeg};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(Dot(*this));
    if (n == 0) {
        return Identity();
    }
    return {w / n, x / n, y / n, z / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosTheta = a.Dot(b);
    if (cosTheta < 0) {
        // q and -q are the same rotation: take the one on the near side.
        b = {-b.w, -b.x, -b.y, -b.z};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(cosTheta, 1.0f));
        float sinTheta = std::sin(theta);
        wa = std::sin((1 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z}
        .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(a.Normalized().Dot(b.Normalized())), 1.0f);
    return 2 * std::acos(d) * kToDeg;
}

} // namespace engine
