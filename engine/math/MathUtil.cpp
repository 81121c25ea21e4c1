/*
 * Scalar helpers for stepping, wrapping, comparing and damping floats. The angle functions build
 * on one another: deltaAngle reduces a raw difference through wrapDegrees, and lerpAngle and
 * moveTowardsAngle add that signed difference to the starting angle, so their results can lie
 * outside [0, 360). smoothDamp keeps its velocity in the caller's rate, which has to be carried
 * from one step to the next.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hr {

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? 0.0f : r + 0.0f;  // -tiny + 360 rounds to 360; -0 becomes +0
}

float deltaAngle(float a, float b) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the raw 340 becomes -20.
    float d = wrapDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

bool approximately(float a, float b) {
    // The absolute floor keeps the tolerance above zero, so the strict comparison below still
    // accepts two zeros.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float smoothDamp(float current, float target, float& rate, float smoothTime, float dt) {
    float smooth = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smooth;
    float x = omega * dt;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float d = current - target;
    float m = (rate + omega * d) * dt;
    rate = (rate - omega * m) * k;
    float out = target + (d + m) * k;
    if ((target - current) * (out - target) > 0.0f) {
        out = target;
        rate = 0.0f;
    }
    return out;
}

}  // namespace hr
