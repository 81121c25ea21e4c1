/*
 * Carries state between scene nodes and Bullet around a simulation step. Before it, records whose
 * node has a new world version are compared by signature, and a difference can lead to a teleport,
 * a new owner, a rescale or a new offset; the requests gathered on the bodies are then applied.
 * After it, simulated poses go to the nodes and are read back into the records, so the next pass
 * does not take them for moves made in code. beforeStep and afterStep must enclose the same Bullet
 * step.
 */
#include "engine/physics/impl/StepSync.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/impl/BulletMath.h"

namespace hr::detail {
namespace {

// The callback returns true when it took the rider out of its slot; the index then stays put, and
// the size is read again because the list may have shrunk.
template <class Sync>
void forEachRider(std::vector<ColliderRecord*>& riders, Sync sync) {
    // A rider that leaves is replaced in its slot, so the slot is visited again.
    for (std::size_t i = 0; i < riders.size();) {
        if (!sync(*riders[i])) ++i;
    }
}

// Signatures only change with the node's world version; false (nothing to check) while it stands.
bool takeCheck(std::uint32_t& checkedAtVersion, const Node& node) {
    if (node.worldVersion() == checkedAtVersion) return false;
    // Recorded at once, so a second call for the same version returns false.
    checkedAtVersion = node.worldVersion();
    return true;
}

} // namespace

void StepSync::beforeStep(float seconds) {
    registry_.refreshFiltersIfLayersChanged();
    for (const auto& record : registry_.colliders()) {
        if (!record->body) syncStatic(*record);
    }
    for (const auto& body : registry_.bodies()) {
        syncBody(*body);
        // Requests follow the sync of the same body, so a requested move wins over a node moved in
        // code.
        applyRequests(*body, seconds);
    }
    registry_.reinsertStale();
    // Triggers come last because their place is computed from the body pose and rider offsets that
    // the passes above may change.
    for (const auto& body : registry_.bodies()) placeTriggers(*body);
}

void StepSync::afterStep() {
    for (const auto& body : registry_.bodies()) writeBack(*body);
}

void StepSync::syncStatic(ColliderRecord& record) {
    const Node& node = record.collider->node();
    if (node.layer() != record.layer) registry_.refreshLayer(record);
    if (!takeCheck(record.checkedAtVersion, node)) return;
    const NodeSignature signature = nodeSignature(node, nullptr);
    if (signature == record.signature) return;
    const bool reparented = signature.chain != record.signature.chain;
    record.signature = signature;
    // A new chain of parents may have put the collider under a registered body, which then takes
    // it over. With no owner found it stays static and goes on to the scale and pose checks.
    if (reparented) {
        if (BodyRecord* owner = registry_.findOwner(*record.collider)) {
            registry_.moveCollider(record, owner);
            return;
        }
    }
    if (node.lossyScale() != record.scale) {
        registry_.rescale(record, node.lossyScale());
        return;
    }
    if (!record.ownObject) return;
    record.ownObject->setWorldTransform(toBullet(registry_.staticPose(record)));
    // Setting the transform does not refresh the broadphase box, so the bounds are updated along
    // with it.
    bullet_.updateBounds(record.object);
}

void StepSync::syncBody(BodyRecord& body) {
    const Node& node = body.component->node();
    bool rescaled = false;
    if (takeCheck(body.checkedAtVersion, node)) {
        const NodeSignature signature = nodeSignature(node, nullptr);
        if (signature != body.signature) {
            body.signature = signature;
            const Pose pose = worldPose(node);
            if (pose != body.pose) {
                // Moved in code: a teleport that keeps the velocity.
                body.pose = pose;
                body.rigid->setWorldTransform(toBullet(pose));
                // With both poses equal, a kinematic body does not take the jump for motion and
                // push others with it.
                body.rigid->setInterpolationWorldTransform(body.rigid->getWorldTransform());
            }
            const Vec3 scale = node.lossyScale();
            rescaled = scale != body.scale;
            body.scale = scale;
        }
    }
    forEachRider(body.solids, [&](ColliderRecord& rider) { return syncRider(rider, body, rescaled); });
    forEachRider(body.triggers, [&](ColliderRecord& rider) { return syncRider(rider, body, rescaled); });
}

bool StepSync::syncRider(ColliderRecord& record, BodyRecord& body, bool rescaled) {
    const Node& node = record.collider->node();
    if (node.layer() != record.layer) registry_.refreshLayer(record);
    // takeCheck is called first so the version is recorded even when a rescaled body forces the
    // pass. That force is needed because an offset inside the body can change although the rider's
    // own signature does not.
    if (!takeCheck(record.checkedAtVersion, node) && !rescaled) return false;
    const NodeSignature signature = registry_.signatureOf(record);
    if (!rescaled && signature == record.signature) return false;
    const bool reparented = signature.chain != record.signature.chain;
    record.signature = signature;
    if (reparented) {
        BodyRecord* owner = registry_.findOwner(*record.collider);
        // A rider reparented below the same body keeps its owner and falls through to the scale
        // and offset checks. A null owner means that no registered body is left above it, so it is
        // moved out as a static.
        if (owner != &body) {
            registry_.moveCollider(record, owner);
            return true;
        }
    }
    if (node.lossyScale() != record.scale) {
        registry_.rescale(record, node.lossyScale());
        return true;
    }
    const Pose offset = registry_.offsetInBody(record, body);
    if (offset == record.offset) return false;
    record.offset = offset;
    // A compound child is moved here, while a trigger rider picks up the new offset in
    // placeTriggers. The body's shape is chosen again because an offset that becomes or stops
    // being zero decides whether a lone collider's shape can serve directly.
    if (record.childIndex >= 0) {
        body.compound->updateChildTransform(record.childIndex, toBullet(offset));
        registry_.chooseBodyShape(body);
    }
    return false;
}

// Turns the requests gathered since the last step into Bullet state. A kinematic body takes the
// requested moves but drops velocity changes, impulses, forces and torques, since the requests are
// cleared at the end either way.
void StepSync::applyRequests(BodyRecord& body, float seconds) {
    RigidBody& component = *body.component;
    RigidBody::Requests& requests = component.requests_;
    btRigidBody& rigid = *body.rigid;
    if (requests.movesPosition || requests.movesRotation) {
        // Starting from the current transform keeps the half that was not requested: a position
        // request alone leaves the rotation as it is.
        btTransform transform = rigid.getWorldTransform();
        if (requests.movesPosition) transform.setOrigin(toBullet(requests.position));
        if (requests.movesRotation) transform.setRotation(toBullet(normalized(requests.rotation)));
        rigid.setWorldTransform(transform);
        // A kinematic body keeps its old interpolation pose, so Bullet derives the velocity it pushes with.
        if (!component.isKinematic()) rigid.setInterpolationWorldTransform(transform);
        body.moved = true;
    }
    if (!component.isKinematic()) {
        // Dividing rather than subtracting keeps the factor between 0 and 1 for any drag of zero
        // or more, so strong drag cannot reverse the motion. Drag 2 over 0.02 s keeps 1 / 1.04,
        // about 96% of the velocity.
        const btScalar linearKeep = 1 / (1 + component.drag() * seconds);
        const btScalar angularKeep = 1 / (1 + component.angularDrag() * seconds);
        btVector3 angularChange = toBullet(requests.angularVelocityChange);
        if (requests.angularImpulse != Vec3{}) angularChange += rigid.getInvInertiaTensorWorld() * toBullet(requests.angularImpulse);
        // Drag acts on the old velocity and not on the change added now. The factors are
        // multiplied in by hand because setting a velocity bypasses them, while applyCentralForce
        // and applyTorque apply them themselves.
        rigid.setLinearVelocity(rigid.getLinearVelocity() * linearKeep +
                                toBullet(requests.velocityChange) * rigid.getLinearFactor());
        rigid.setAngularVelocity(rigid.getAngularVelocity() * angularKeep + angularChange * rigid.getAngularFactor());
        rigid.applyCentralForce(toBullet(requests.force));
        rigid.applyTorque(toBullet(requests.torque));
    }
    requests = {};
}

void StepSync::placeTriggers(BodyRecord& body) {
    const btTransform& pose = body.rigid->getWorldTransform();
    for (ColliderRecord* rider : body.triggers) rider->ownObject->setWorldTransform(pose * toBullet(rider->offset));
}

void StepSync::writeBack(BodyRecord& body) {
    const bool moved = body.moved;
    body.moved = false;
    // A kinematic body follows its node, so there is nothing to write unless a request moved it in
    // this step.
    if (body.component->isKinematic() && !moved) return;
    Node& node = body.component->node();
    const btTransform& transform = body.rigid->getWorldTransform();
    node.setPositionAndRotation(toVec3(transform.getOrigin()), toQuat(transform.getRotation()));
    // Read back what the node holds, so rounding in a parent's frame is not mistaken for a move in code.
    body.pose = worldPose(node);
    body.signature = nodeSignature(node, nullptr);
    body.checkedAtVersion = node.worldVersion();
}

} // namespace hr::detail
