#pragma once
#include "engine/math/Vec3.h"

namespace hr {

class Collider;

/// What a ray hit: the point, the surface normal facing the ray, the distance and the collider.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

} // namespace hr
