#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/impl/PairFilter.h"
#include "engine/physics/impl/PhysicsRecords.h"
#include "engine/physics/impl/RayCandidates.h"

#include <cstdint>
#include <memory>

namespace hr::detail {

class OrderedPairCache;

/// The Bullet objects of one world and the few operations the rest of the layer needs on them.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btDispatcher& dispatcher() { return *dispatcher_; }

    void setGravity(Vec3 gravity);
    void insert(PhysicsObject& object);
    void extract(PhysicsObject& object);
    /// Drops and rebuilds the object's broadphase pairs, after its filter changed.
    void reinsert(PhysicsObject& object);
    /// An object in the world changed its layers or trigger flag.
    void filtersChanged() { rayCandidates_.invalidate(); }
    /// Refreshes the bounds of an object that does not move by itself (statics are not refreshed every step).
    void updateBounds(PhysicsObject& object);
    /// Exactly one simulation step of `seconds`.
    void step(float seconds);
    /// The closest accepted hit within `reach` along the unit `direction`, or null.
    ColliderRecord* raycast(Vec3 origin, Vec3 direction, float reach, std::uint32_t layerMask, bool hitTriggers,
                            Vec3& point, Vec3& normal, float& distance) const;

private:
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<OrderedPairCache> pairs_; // outlives the broadphase, which does not own it
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    mutable RayCandidates rayCandidates_;
};

} // namespace hr::detail
