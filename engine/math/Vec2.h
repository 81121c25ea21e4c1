/*
 * A two-component float vector, passed by value and zero by default, with its arithmetic as free
 * functions and compound operators. The plain arithmetic is constexpr; length, and with it
 * distance and normalized, is not, because it calls std::sqrt.
 */
#pragma once
#include <cmath>

namespace hr {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // s is a copy, so v *= v.x scales both components by the original x.
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;  // exact; != follows

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Avoids the square root, which is enough for comparing lengths or testing against a squared
// limit.
constexpr float lengthSquared(Vec2 a) { return dot(a, a); }
inline float length(Vec2 a) { return std::sqrt(lengthSquared(a)); }
inline float distance(Vec2 a, Vec2 b) { return length(a - b); }
/// Unit vector along a; a zero (or tiny) vector stays zero.
inline Vec2 normalized(Vec2 a) {
    float len = length(a);
    return len > 1e-12f ? a / len : Vec2{};
}

}  // namespace hr
