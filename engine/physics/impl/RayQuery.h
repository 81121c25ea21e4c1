#pragma once
#include "engine/physics/impl/PhysicsRecords.h"

#include <cstdint>

namespace hr::detail {

/// Closest-hit ray test that filters by the layer of the very collider hit (compound children included).
class RayQuery : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    std::uint32_t layerMask() const { return layerMask_; }
    bool hitTriggers() const { return hitTriggers_; }

    /// The collider of the closest accepted hit.
    ColliderRecord* collider = nullptr;

private:
    bool accepts(const ColliderRecord& record) const;

    std::uint32_t layerMask_;
    bool hitTriggers_;
};

} // namespace hr::detail
