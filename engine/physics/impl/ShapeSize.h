#pragma once
#include "engine/math/Vec3.h"

#include <algorithm>
#include <cmath>

namespace hr::detail {

// Bullet misbehaves with zero or negative sizes; the smallest shape is a tenth of a millimetre.
inline float shapeExtent(float value) { return std::max(std::abs(value), 1e-4f); }

inline float largestAxis(Vec3 scale) { return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}); }

} // namespace hr::detail
