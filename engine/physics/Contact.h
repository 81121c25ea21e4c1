#pragma once
#include "engine/math/Vec3.h"

#include <array>

namespace hr {

class Collider;
class RigidBody;

/// One point of a touch between two solid colliders.
struct ContactPoint {
    Vec3 point;
    /// Points from the other collider into the receiving one.
    Vec3 normal;
    /// Gap between the surfaces; negative while they overlap.
    float separation = 0;
};

/// A solid touch as the receiving collider sees it. Normals point from the other collider into this one.
struct Contact {
    static constexpr int MaxPoints = 4;

    /// The other collider.
    Collider* collider = nullptr;
    Collider* thisCollider = nullptr;
    /// The other collider's body; null when it is static.
    RigidBody* otherBody = nullptr;
    /// The first point's normal.
    Vec3 normal;
    std::array<ContactPoint, MaxPoints> points{};
    /// Zero in an ended contact.
    int pointCount = 0;
    /// The other body's velocity minus this one's (static sides count as still).
    Vec3 relativeVelocity;
};

} // namespace hr
