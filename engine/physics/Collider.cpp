/*
 * Ties a collider's life to the physics registry: activation adds it, while deactivation,
 * destruction and the destructor take it out. A null record_ means there is nothing to rebuild or
 * remove, so property changes then only store the value for a later activation.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/impl/PhysicsWorldImpl.h"

namespace hr {

Collider::~Collider() { leaveWorld(); }

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (!record_) return;
    // A collider that changes kind counts as a new one: its touches end and begin again.
    world_->impl().registry().removeCollider(*this);
    world_->impl().registry().addCollider(*this);
}

void Collider::setCenter(Vec3 center) {
    if (center_ == center) return;
    center_ = center;
    geometryChanged();
}

RigidBody* Collider::attachedBody() const { return record_ && record_->body ? record_->body->component : nullptr; }

void Collider::onActivated() {
    // Set before registering, because the other methods use world_ without a null check once
    // record_ is set.
    world_ = &engine().physics();
    world_->impl().registry().addCollider(*this);
}

void Collider::onDeactivated() { leaveWorld(); }

void Collider::onDestroyed() { leaveWorld(); }

void Collider::geometryChanged() {
    if (record_) world_->impl().registry().rebuildCollider(*this);
}

void Collider::leaveWorld() {
    if (record_) world_->impl().registry().removeCollider(*this);
}

} // namespace hr
