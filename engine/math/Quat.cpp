/*
 * Builds rotations from axes, Euler angles and directions, reads them back, and interpolates
 * between them. Angles enter and leave in degrees while the trigonometry runs in radians.
 * Degenerate input such as a zero axis or zero quaternion resolves to the identity. A quaternion
 * and its negation are the same rotation, so the interpolators flip one input where needed to take
 * the shorter path; slerp and rotateTowards both delegate to slerpUnclamped.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace hr {

namespace {

Quat blend(Quat a, Quat b, float wa, float wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat negated(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }

/// Rotation whose matrix has the orthonormal columns r, u, f (Shepperd's method).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is large, which keeps the divisor s away from
    // zero. s is four times that component: for the identity the trace is 3, s is 4 and w is 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalized(q);
}

}  // namespace

Quat normalized(Quat q) {
    float n = std::sqrt(dot(q, q));
    // Written as a negated comparison so that a NaN length also ends in the identity.
    if (!(n > 1e-12f)) return Quat::identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat inverse(Quat q) {
    float n2 = dot(q, q);
    // n2 is a squared norm, so this limit is the square of the one in normalized.
    if (!(n2 > 1e-24f)) return Quat::identity();
    return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

Quat angleAxis(float degrees, Vec3 axis) {
    Vec3 n = normalized(axis);
    if (n == Vec3{}) return Quat::identity();
    // A quaternion stores half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat fromEuler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
}

Quat fromEuler(Vec3 eulerDeg) { return fromEuler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }

Vec3 eulerAngles(Quat q) {
    q = normalized(q);
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Rotation matrix R = Ry(y) * Rx(x) * Rz(z), element Rrc = row r, column c.
    float r00 = 1 - 2 * (yy + zz), r01 = 2 * (xy - wz), r02 = 2 * (xz + wy);
    float r12 = 2 * (yz - wx);
    float r20 = 2 * (xz - wy), r21 = 2 * (yz + wx), r22 = 1 - 2 * (xx + yy);
    // Third column is (cos x sin y, -sin x, cos x cos y).
    float cosX = std::hypot(r02, r22);
    float x, y, z;
    // cosX is never negative, so x lands in [-90, 90] before wrapping. A steeper input returns as
    // an equivalent triple: (100, 0, 0) reads back as about (80, 180, 180).
    if (cosX > 1e-6f) {
        y = std::atan2(r02, r22);
        float sy = std::sin(y), cy = std::cos(y);
        // Ry(-y) * R = Rx(x) * Rz(z); reading x and z from it keeps them consistent with y.
        x = std::atan2(-r12, sy * r02 + cy * r22);
        z = std::atan2(sy * r21 - cy * r01, cy * r00 - sy * r20);
    } else {
        // Gimbal lock (x = +-90): only y -+ z is defined; report z = 0.
        x = std::atan2(-r12, cosX);
        // With z fixed at 0 the first column is (cos y, 0, -sin y), which yields y directly.
        y = std::atan2(-r20, r00);
        z = 0.0f;
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

float heading(Quat q) {
    Vec3 f = forwardAxis(q);
    // x is the first argument, so +z reads as 0 and +x as 90.
    return wrapDegrees(std::atan2(f.x, f.z) * kRadToDeg);
}

Quat fromHeading(float deg) { return angleAxis(deg, Vec3::up()); }

Quat lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalized(forward);
    if (f == Vec3{}) return Quat::identity();
    Vec3 r = cross(up, f);
    // f is unit, so the squared length of r is that of up times the squared sine of the angle
    // between them. Scaling the limit with a long up keeps this a test of the angle.
    if (lengthSquared(r) < 1e-12f * std::max(1.0f, lengthSquared(up)))
        return fromToRotation(Vec3::forward(), f);  // up parallel to forward (or zero)
    r = normalized(r);
    return fromBasis(r, cross(f, r), f);
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = normalized(from), b = normalized(to);
    if (a == Vec3{} || b == Vec3{}) return Quat::identity();
    float d = dot(a, b);
    // For nearly opposite vectors both the cross product and 1 + d vanish and leave no axis. Any
    // perpendicular will do; up replaces right when a itself runs along right. A w of 0 means a
    // half turn.
    if (d < -1.0f + 1e-6f) {
        Vec3 axis = cross(a, Vec3::right());
        if (lengthSquared(axis) < 1e-6f) axis = cross(a, Vec3::up());
        axis = normalized(axis);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vec3 c = cross(a, b);
    // The cross product has length sin and the last term is 1 + cos, which is the half-angle
    // quaternion times a common factor, so normalising is enough. At 90 degrees both parts are 1
    // and scale to 0.707.
    return normalized(Quat{c.x, c.y, c.z, 1.0f + d});
}

float angleBetween(Quat a, Quat b) {
    Quat r = conjugate(normalized(a)) * normalized(b);
    float s = length(Vec3{r.x, r.y, r.z});
    // The absolute value picks the nearer of r and its negation, which keeps the result within
    // 180.
    return 2.0f * std::atan2(s, std::fabs(r.w)) * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    // Equal rotations would otherwise divide by zero below. With a 120 degree gap and a limit of
    // 30, t is 0.25.
    if (angle == 0.0f) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat nlerp(Quat q1, Quat q2, float t) {
    t = clamp01(t);
    if (dot(q1, q2) < 0.0f) q2 = negated(q2);
    return normalized(blend(q1, q2, 1.0f - t, t));
}

Quat slerp(Quat q1, Quat q2, float t) { return slerpUnclamped(q1, q2, clamp01(t)); }

Quat slerpUnclamped(Quat q1, Quat q2, float t) {
    Quat a = normalized(q1), b = normalized(q2);
    float c = dot(a, b);
    if (c < 0.0f) {
        b = negated(b);
        c = -c;
    }
    // The sine below tends to zero here and would ruin the division. This branch also catches a c
    // rounded slightly above 1, for which acos returns NaN.
    if (c > 0.9995f) return normalized(blend(a, b, 1.0f - t, t));  // nearly parallel
    float theta = std::acos(c);
    float s = std::sin(theta);
    return normalized(blend(a, b, std::sin((1.0f - t) * theta) / s, std::sin(t * theta) / s));
}

}  // namespace hr
