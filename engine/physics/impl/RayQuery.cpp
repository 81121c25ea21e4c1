/*
 * Filters a closest-hit ray in two stages. needsCollision discards whole objects by their combined
 * layer bits, then addSingleResult checks the very collider that was hit, since the children of
 * one compound can differ in layer.
 */
#include "engine/physics/impl/RayQuery.h"

#include "engine/physics/PhysicsLayers.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace hr::detail {

RayQuery::RayQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
    : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {
    // Bullet's default cast against convex shapes is off by centimetres, and so is its normal.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysicsObject* owner = ownerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return owner && (owner->layerBits & layerMask_) != 0 && (hitTriggers_ || !owner->trigger);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const PhysicsObject* owner = ownerOf(result.m_collisionObject);
    // For a compound, Bullet puts the child's number in m_triangleIndex; without shape info -1 is
    // passed on.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* record = owner ? owner->colliderAt(child) : nullptr;
    if (!record || !accepts(*record)) return m_closestHitFraction; // ignored: keep looking beyond it
    // Bullet reports a convex hit only when it is nearer than m_closestHitFraction, which the base
    // call lowers, so the last collider stored belongs to the closest hit.
    collider = record;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

bool RayQuery::accepts(const ColliderRecord& record) const {
    return (PhysicsLayers::maskOf(record.layer) & layerMask_) != 0 && (hitTriggers_ || !record.trigger);
}

} // namespace hr::detail
