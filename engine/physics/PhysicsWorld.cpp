/*
 * Forwards the public physics calls to the implementation object, which runs the simulation and
 * the ray tests.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/impl/PhysicsWorldImpl.h"

namespace hr {

// layers_ is declared before impl_, so it is constructed before being handed over and outlives the
// implementation.
PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<detail::PhysicsWorldImpl>(layers_)) {}

// Defaulted here because unique_ptr needs the complete implementation type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->registry().gravity(); }

void PhysicsWorld::setGravity(Vec3 gravity) { impl_->registry().setGravity(gravity); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                           bool hitTriggers) const {
    return impl_->raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const {
    return impl_->raycast(origin, direction, maxDistance, PhysicsLayers::DefaultRaycastLayers, hit, false);
}

void PhysicsWorld::step(float seconds) { impl_->step(seconds); }

} // namespace hr
