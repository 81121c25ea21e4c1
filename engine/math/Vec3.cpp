/*
 * Vector stepping, angles, projection and damping. Angles come from cross and dot products
 * together, so the inputs need not be unit length. smoothDamp keeps no state of its own beyond the
 * caller's rate.
 */
#include "engine/math/Vec3.h"

#include <algorithm>
#include <cmath>

namespace hr {

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = length(d);
    // The second test matters for a negative maxDelta, where the first fails even at the target
    // and the step would divide by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d * (maxDelta / dist);
}

float angleBetween(Vec3 a, Vec3 b) {
    // atan2 of |a x b| and a . b is accurate at every angle (acos is not near 0 and 180).
    return std::atan2(length(cross(a, b)), dot(a, b)) * kRadToDeg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float angle = angleBetween(from, to);
    return dot(axis, cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 project(Vec3 v, Vec3 onNormal) {
    float sq = lengthSquared(onNormal);
    if (sq < 1e-24f) return {};
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (dot(v, onNormal) / sq);
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) { return v - project(v, normal); }

Vec3 clampMagnitude(Vec3 v, float maxLength) {
    float sq = lengthSquared(v);
    if (sq <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sq));
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& rate, float smoothTime, float dt) {
    float smooth = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smooth;
    float x = omega * dt;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 d = current - target;
    Vec3 m = (rate + omega * d) * dt;
    rate = (rate - omega * m) * k;
    Vec3 out = target + (d + m) * k;
    // Positive once out has passed the plane through target at right angles to the path; sideways
    // drift alone does not count.
    if (dot(target - current, out - target) > 0.0f) {
        out = target;
        rate = Vec3{};
    }
    return out;
}

}  // namespace hr
