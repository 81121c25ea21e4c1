#pragma once
#include <cmath>

#include "engine/math/MathUtil.h"

namespace hr {

/// World axes: x right, y up, z forward (left-handed); see DESIGN.md section 3.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;  // exact; != follows

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// The ordinary formula; in our left-handed frame cross(right, up) = forward.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float lengthSquared(Vec3 a) { return dot(a, a); }
inline float length(Vec3 a) { return std::sqrt(lengthSquared(a)); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
/// Unit vector along a; a zero (or tiny) vector stays zero.
inline Vec3 normalized(Vec3 a) {
    float len = length(a);
    return len > 1e-12f ? a / len : Vec3{};
}
/// Component-wise product.
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 min(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vec3 max(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

/// a + (b - a) * t with t clamped to [0, 1].
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

/// current moved in a straight line towards target by at most maxDelta.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

/// Unsigned angle in degrees [0, 180]; 0 when either vector is zero.
float angleBetween(Vec3 a, Vec3 b);
/// angleBetween(from, to), negative when cross(from, to) points against axis.
/// (signedAngle(forward, right, up) = +90, matching angleAxis(90, up).)
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// v projected onto the line along onNormal (zero when onNormal is zero).
Vec3 project(Vec3 v, Vec3 onNormal);
/// v with its component along normal removed.
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
/// v shortened to maxLength if longer.
Vec3 clampMagnitude(Vec3 v, float maxLength);

/// Vector form of hr::smoothDamp(float...) (see MathUtil.h), exactly:
/// T' = max(0.0001, T); w = 2/T'; x = w*dt; k = 1/(1 + x + 0.48x^2 + 0.235x^3);
/// d = c - g; m = (r + w*d)*dt; r := (r - w*m)*k; out = g + (d + m)*k;
/// if dot(g - c, out - g) > 0 then out = g and r := 0.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& rate, float smoothTime, float dt);

}  // namespace hr
