#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace hr {

/// Column-major 4x4 matrix: element (row r, column c) is m[c * 4 + r]; translation is m[12..14].
/// Default-constructed is the identity. Vectors are columns: (a * b) applies b first.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr bool operator==(const Mat4&) const = default;

    static constexpr Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 rotation(Quat q);
    static Mat4 scale(Vec3 s);
    /// translation(t) * rotation(r) * scale(s): scale first, then rotate, then translate.
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);

    /// The renderer uses these: world z forward maps to view -z by flipping z once here (in
    /// lookAt), so view and clip space are ordinary right-handed OpenGL (NDC z in [-1, 1]).
    static Mat4 perspective(float fovYDeg, float aspect, float near, float far);
    /// World-to-view matrix for a camera at eye looking at target: view x = right,
    /// view y = up, view -z = towards target.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());
};

Mat4 operator*(const Mat4& a, const Mat4& b);
/// Full transform with perspective divide (the divide is skipped when w is 0 or 1).
Vec3 transformPoint(const Mat4& m, Vec3 p);
/// Upper 3x3 only (no translation).
Vec3 transformVector(const Mat4& m, Vec3 v);
Mat4 transpose(const Mat4& m);
/// General inverse; a singular matrix gives the identity.
Mat4 inverse(const Mat4& m);

}  // namespace hr
