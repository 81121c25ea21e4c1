/*
 * Answers ray queries and runs the simulation step on top of the Bullet world. A step brings scene
 * changes into Bullet, simulates, writes body poses back to the nodes, and then collects touches
 * and runs their hooks, so hooks find the nodes already at their new poses.
 */
#include "engine/physics/impl/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace hr::detail {
namespace {

// Bullet needs a finite end point; no track is longer than this.
constexpr float LongestRay = 1e6f;

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

PhysicsWorldImpl::PhysicsWorldImpl(const CollisionLayers& layers)
    : registry_(bullet_, layers, touches_), sync_(registry_, bullet_) {}

bool PhysicsWorldImpl::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                               RaycastHit& hit, bool hitTriggers) const {
    const float length = hr::length(direction);
    // Negated comparisons reject NaN as well as zero and negative values. The length must be
    // positive because it divides the direction below; callers need not pass a unit vector.
    if (!(maxDistance > 0) || !(length > 0) || !isFinite(origin) || !std::isfinite(length)) return false;
    const float reach = std::min(maxDistance, LongestRay);
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    ColliderRecord* record =
        bullet_.raycast(origin, direction / length, reach, layerMask, hitTriggers, point, normal, distance);
    if (!record) return false;
    hit = {point, normal, distance, record->collider};
    return true;
}

void PhysicsWorldImpl::step(float seconds) {
    // A zero, negative or NaN step also leaves queued touch events waiting for the next real step.
    if (!(seconds > 0)) return;
    sync_.beforeStep(seconds);
    bullet_.step(seconds);
    sync_.afterStep();
    touches_.collect(bullet_.dispatcher());
    touches_.dispatch();
}

} // namespace hr::detail
