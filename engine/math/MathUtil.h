#pragma once

namespace hr {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

/// a + (b - a) * t with t clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) {
    return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}

/// current moved towards target by at most maxDelta (a negative maxDelta moves away).
float moveTowards(float current, float target, float maxDelta);

/// t wrapped into [0, length]: t - floor(t / length) * length, clamped to [0, length].
float repeat(float t, float length);

/// An angle in degrees wrapped into [0, 360) (never returns 360).
float wrapDegrees(float degrees);

/// Shortest signed difference b - a between two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);

/// Angle interpolation along the shortest way, t clamped to [0, 1].
float lerpAngle(float a, float b, float t);

/// Like moveTowards, but for angles in degrees (takes the shortest way round).
float moveTowardsAngle(float current, float target, float maxDelta);

/// True when a and b are equal up to a relative tolerance of 1e-6 (tiny absolute floor).
bool approximately(float a, float b);

/// Critically damped spring towards target; `rate` is the caller-held velocity.
/// T' = max(0.0001, smoothTime); w = 2/T'; x = w*dt; k = 1/(1 + x + 0.48x^2 + 0.235x^3);
/// d = c - g; m = (r + w*d)*dt; r := (r - w*m)*k; out = g + (d + m)*k;
/// if (g - c)*(out - g) > 0 (overshoot) then out = g and r := 0.
float smoothDamp(float current, float target, float& rate, float smoothTime, float dt);

}  // namespace hr
