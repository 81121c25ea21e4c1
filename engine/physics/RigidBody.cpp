/*
 * Holds a body's settings and queues what callers ask of it between physics steps. A non-null
 * record_ means the body is in the world, and nearly every method branches on it: velocities and
 * pose then come from the live Bullet body, otherwise from the stored fields or the node. Forces,
 * torques and moves gather in requests_ rather than reaching Bullet at once, while changes to
 * mass, gravity, kinematic state and constraints go to the registry immediately.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/impl/BulletMath.h"
#include "engine/physics/impl/PhysicsWorldImpl.h"

#include <algorithm>

namespace hr {

RigidBody::~RigidBody() {
    // Without the hooks (teardown) the colliders only go idle: their nodes may already be half gone.
    if (record_) world_->impl().registry().removeBody(*this, false);
}

void RigidBody::setMass(float mass) {
    constexpr float lightest = 1e-7f;
    // Negated so that NaN, which fails every comparison, is replaced too. The floor also keeps the
    // division by mass_ in addForce finite for ordinary impulses.
    if (!(mass >= lightest)) {
        Log::warn("A body mass of {} is not positive; using {}", mass, lightest);
        mass = lightest;
    }
    mass_ = mass;
    settingsChanged();
}

void RigidBody::setDrag(float drag) { drag_ = std::max(drag, 0.0f); }

void RigidBody::setAngularDrag(float angularDrag) { angularDrag_ = std::max(angularDrag, 0.0f); }

void RigidBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    settingsChanged();
}

void RigidBody::setConstraints(std::uint8_t constraints) {
    constraints_ = constraints;
    settingsChanged();
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    if (!record_) return;
    switch (mode) {
    case ForceMode::Force: requests_.force += force; break;
    // Scaled by the mass at the time of the call, so a later setMass does not adjust what is
    // already queued. With mass 2, an acceleration of 3 adds a force of 6.
    case ForceMode::Acceleration: requests_.force += force * mass_; break;
    case ForceMode::Impulse: requests_.velocityChange += force / mass_; break;
    case ForceMode::VelocityChange: requests_.velocityChange += force; break;
    }
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    if (!record_) return;
    switch (mode) {
    case ForceMode::Force: requests_.torque += torque; break;
    // Turned into a change of spin here, which needs no inertia: 10 rad/s² over a 0.02 s step adds
    // 0.2 rad/s.
    case ForceMode::Acceleration: requests_.angularVelocityChange += torque * engine().time().fixedDeltaTime(); break;
    case ForceMode::Impulse: requests_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: requests_.angularVelocityChange += torque; break;
    }
}

// Turned to world axes with the rotation at the time of the call; turning the body afterwards does
// not redirect it.
void RigidBody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void RigidBody::addRelativeTorque(Vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

Vec3 RigidBody::velocity() const {
    return record_ ? detail::toVec3(record_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (record_) record_->rigid->setLinearVelocity(detail::toBullet(velocity));
}

Vec3 RigidBody::angularVelocity() const {
    return record_ ? detail::toVec3(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (record_) record_->rigid->setAngularVelocity(detail::toBullet(angularVelocity));
}

void RigidBody::movePosition(Vec3 position) {
    if (!record_) return;
    // Unlike forces, moves do not add up: the last call before the step wins.
    requests_.position = position;
    requests_.movesPosition = true;
}

void RigidBody::moveRotation(Quat rotation) {
    if (!record_) return;
    requests_.rotation = rotation;
    requests_.movesRotation = true;
}

Vec3 RigidBody::position() const {
    return record_ ? detail::toVec3(record_->rigid->getWorldTransform().getOrigin()) : node().position();
}

Quat RigidBody::rotation() const {
    return record_ ? detail::toQuat(record_->rigid->getWorldTransform().getRotation()) : node().rotation();
}

void RigidBody::onActivated() {
    // Set before addBody, since later calls reach the registry through world_ whenever record_ is
    // set.
    world_ = &engine().physics();
    world_->impl().registry().addBody(*this);
}

void RigidBody::onDeactivated() { leaveWorld(); }

void RigidBody::onDestroyed() { leaveWorld(); }

void RigidBody::resetMotion() {
    setVelocity(Vec3::zero());
    setAngularVelocity(Vec3::zero());
    if (record_) world_->impl().registry().forgetContacts(*this);
}

void RigidBody::settingsChanged() {
    if (record_) world_->impl().registry().applyBodySettings(*this);
}

void RigidBody::leaveWorld() {
    if (record_) world_->impl().registry().removeBody(*this, true);
    // Dropped even without a record, so nothing queued earlier acts after a later activation.
    requests_ = {};
}

} // namespace hr
