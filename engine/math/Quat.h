#pragma once
#include "engine/math/Vec3.h"

namespace hr {

/// Rotation as a unit quaternion (x, y, z, w). Default-constructed is the identity.
/// A positive angle about an axis turns clockwise when seen looking along that axis, so the
/// ordinary formulas apply: angleAxis(90, up) * forward == right (see DESIGN.md section 3).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr bool operator==(const Quat&) const = default;  // exact, component-wise

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
};

/// Hamilton product: the rotation that applies b first, then a.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// v rotated by q (q assumed unit).
constexpr Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Quat conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

/// q scaled to unit length; a zero (or tiny) quaternion normalises to the identity.
Quat normalized(Quat q);
/// conjugate / norm^2 (the identity for a zero quaternion).
Quat inverse(Quat q);

/// Rotation by `degrees` about `axis` (axis need not be unit; a zero axis gives identity).
Quat angleAxis(float degrees, Vec3 axis);

/// Built as rotate about z first, then x, then y: q = qy * qx * qz (degrees).
Quat fromEuler(float xDeg, float yDeg, float zDeg);
Quat fromEuler(Vec3 eulerDeg);
/// Inverse of fromEuler; each angle in [0, 360). At x = +-90 (gimbal lock) z is reported as 0.
Vec3 eulerAngles(Quat q);

/// Yaw in [0, 360) of the rotated forward axis on the ground plane: atan2(f.x, f.z)
/// (0 when the forward axis is vertical).
float heading(Quat q);
/// Pure yaw: angleAxis(deg, up).
Quat fromHeading(float deg);

/// Rotation mapping +z onto forward with its up axis as close as possible to `up`.
/// A zero forward gives identity; forward parallel to up still gives a valid rotation.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
/// Shortest-arc rotation taking direction `from` onto direction `to` (opposite vectors:
/// 180 degrees about some perpendicular axis; a zero vector gives identity).
Quat fromToRotation(Vec3 from, Vec3 to);

/// Angle in degrees [0, 180] of the rotation taking a to b.
float angleBetween(Quat a, Quat b);
/// from rotated towards to by at most maxDegrees (reaches `to` exactly when within reach).
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

/// t clamped to [0, 1]; component-wise blend along the shorter path (q2 negated when
/// dot(q1, q2) < 0); result normalised.
Quat nlerp(Quat q1, Quat q2, float t);
/// Spherical interpolation, t clamped to [0, 1], shorter path, nlerp when nearly parallel.
Quat slerp(Quat q1, Quat q2, float t);
/// As slerp without clamping t (extrapolates).
Quat slerpUnclamped(Quat q1, Quat q2, float t);

/// The rotated local axes: q * right, q * up, q * forward.
constexpr Vec3 rightAxis(Quat q) { return q * Vec3::right(); }
constexpr Vec3 upAxis(Quat q) { return q * Vec3::up(); }
constexpr Vec3 forwardAxis(Quat q) { return q * Vec3::forward(); }

}  // namespace hr
