#pragma once
#include "engine/physics/RaycastHit.h"
#include "engine/physics/impl/BulletWorld.h"
#include "engine/physics/impl/PhysicsRegistry.h"
#include "engine/physics/impl/StepSync.h"
#include "engine/physics/impl/TouchTracker.h"

#include <cstdint>

namespace hr::detail {

/// Everything behind PhysicsWorld: the Bullet world, the registered bodies and colliders, and the step.
class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(const CollisionLayers& layers);

    PhysicsRegistry& registry() { return registry_; }
    const PhysicsRegistry& registry() const { return registry_; }

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                 bool hitTriggers) const;
    void step(float seconds);

private:
    // Declared in the order they depend on each other; the registry goes first on destruction.
    mutable BulletWorld bullet_;
    TouchTracker touches_;
    PhysicsRegistry registry_;
    StepSync sync_;
};

} // namespace hr::detail
