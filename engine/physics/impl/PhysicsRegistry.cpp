/*
 * Keeps a record for each registered body and collider and holds their Bullet objects in line with
 * the components. A solid collider under a body becomes a child of that body's compound; a
 * trigger, or a collider without a body, gets a collision object of its own. A collider changes
 * place or shape through detach and then attach, with buildShape in between when the geometry
 * changes. Changes to filters and shapes raise needsReinsert, which reinsertStale works off later.
 * Components and Bullet hold raw pointers to the records, so these must be let go before a record
 * is erased.
 */
#include "engine/physics/impl/PhysicsRegistry.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/impl/BulletMath.h"
#include "engine/physics/impl/TouchTracker.h"

#include <algorithm>

namespace hr::detail {
namespace {

/// Whether a collider outlives its body's removal; one that is going as well is only detached.
bool staysInWorld(const Collider& collider) {
    // A destroyed ancestor takes the collider with it, so the whole chain up to the root is
    // checked.
    for (const Node* node = &collider.node(); node; node = node->parent()) {
        if (node->destroyed()) return false;
    }
    return collider.isActiveAndEnabled() && collider.node().activeInHierarchy();
}

// Matches by address and frees the record; the remaining records keep their order.
template <class Record>
void eraseRecord(std::vector<std::unique_ptr<Record>>& records, const Record* record) {
    std::erase_if(records, [record](const std::unique_ptr<Record>& owned) { return owned.get() == record; });
}

// Bullet multiplies motion by these factors, so 0 freezes an axis: with only the x flag set the
// result is (0, 1, 1).
btVector3 freedAxes(std::uint8_t constraints, std::uint8_t x, std::uint8_t y, std::uint8_t z) {
    auto free = [constraints](std::uint8_t flag) { return (constraints & flag) ? btScalar(0) : btScalar(1); };
    return {free(x), free(y), free(z)};
}

} // namespace

PhysicsRegistry::PhysicsRegistry(BulletWorld& bullet, const CollisionLayers& layers, TouchTracker& touches)
    : bullet_(bullet), layers_(layers), touches_(touches), layersVersion_(layers.version()) {
    bullet_.setGravity(gravity_);
}

PhysicsRegistry::~PhysicsRegistry() {
    // Components that outlive the world must not call back into it.
    for (auto& record : colliders_) {
        if (Collider* collider = record->alive.get()) collider->record_ = nullptr;
        // Solids have no object of their own; they leave with their body's compound below.
        if (record->ownObject) bullet_.extract(record->object);
    }
    for (auto& body : bodies_) {
        if (RigidBody* component = body->alive.get()) component->record_ = nullptr;
        bullet_.extract(body->object);
    }
}

void PhysicsRegistry::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    bullet_.setGravity(gravity);
}

// ---- bodies ---------------------------------------------------------------------------------------

void PhysicsRegistry::addBody(RigidBody& component) {
    if (component.record_) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& body = *owned;
    body.component = &component;
    body.alive = component;
    body.compound = std::make_unique<btCompoundShape>();
    const Node& node = component.node();
    body.pose = worldPose(node);
    body.scale = node.lossyScale();
    body.signature = nodeSignature(node, nullptr);
    body.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, body.compound.get()));
    btRigidBody& rigid = *body.rigid;
    rigid.setWorldTransform(toBullet(body.pose));
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.setActivationState(DISABLE_DEACTIVATION); // a hovering ship must keep reacting
    rigid.setLinearVelocity(toBullet(component.velocity_));
    rigid.setAngularVelocity(toBullet(component.angularVelocity_));
    rigid.setUserPointer(&body.object);
    body.object.bullet = &rigid;
    body.object.body = &body;
    // Set before adoptColliders, since findOwner only accepts bodies whose record_ is filled in.
    component.record_ = &body;
    bodies_.push_back(std::move(owned));

    // Solids join first so that applySettings can measure the inertia from them; the insert comes
    // last so that the body enters the world with its flags, mass and layer bits in place.
    adoptColliders(body);
    applySettings(body);
    bullet_.insert(body.object);
}

void PhysicsRegistry::removeBody(RigidBody& component, bool reattach) {
    BodyRecord* body = component.record_;
    if (!body) return;
    // Saved in the component so that a later addBody resumes with the same motion.
    component.velocity_ = toVec3(body->rigid->getLinearVelocity());
    component.angularVelocity_ = toVec3(body->rigid->getAngularVelocity());
    component.record_ = nullptr; // from here on findOwner looks past this body
    // A copy, because detaching a rider edits the body's own lists while the loop runs.
    std::vector<ColliderRecord*> riders = body->solids;
    riders.insert(riders.end(), body->triggers.begin(), body->triggers.end());
    for (ColliderRecord* rider : riders) {
        if (reattach && staysInWorld(*rider->collider)) {
            moveCollider(*rider, findOwner(*rider->collider));
        } else {
            detach(*rider);
        }
    }
    bullet_.extract(body->object);
    eraseRecord(bodies_, body);
}

void PhysicsRegistry::applyBodySettings(RigidBody& component) {
    BodyRecord* body = component.record_;
    if (!body) return;
    // Bullet keeps static, kinematic and dynamic bodies in different lists: a change of kind re-adds it.
    const bool kindChanges = body->rigid->isKinematicObject() != component.isKinematic();
    if (kindChanges) bullet_.extract(body->object);
    applySettings(*body);
    if (kindChanges) bullet_.insert(body->object);
}

void PhysicsRegistry::forgetContacts(RigidBody& component) {
    // Out and back in: its pairs, contact points and broadphase bounds all start afresh.
    if (BodyRecord* body = component.record_) bullet_.reinsert(body->object);
}

void PhysicsRegistry::applySettings(BodyRecord& body) {
    const RigidBody& component = *body.component;
    btRigidBody& rigid = *body.rigid;
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (component.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    body.object.dynamic = !component.isKinematic();
    applyMass(body);
    if (component.useGravity()) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(toBullet(gravity_));
    } else {
        // Without this flag Bullet would overwrite the zero gravity when the body is added or the
        // world's gravity is set.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    namespace C = BodyConstraints;
    const std::uint8_t constraints = component.constraints();
    rigid.setLinearFactor(freedAxes(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    rigid.setAngularFactor(freedAxes(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

void PhysicsRegistry::applyMass(BodyRecord& body) {
    btRigidBody& rigid = *body.rigid;
    if (body.component->isKinematic()) {
        rigid.setMassProps(0, btVector3(0, 0, 0)); // infinite mass: the solver never moves it
    } else {
        // A solid cube of side 1 has inertia m * (1 + 1) / 12 = m / 6 about each axis, so a mass
        // of 6 gives (1, 1, 1).
        const float mass = body.component->mass();
        // Without solid colliders there is no shape to measure: use a one-metre cube.
        btVector3 inertia = btVector3(1, 1, 1) * (mass / 6);
        if (!body.solids.empty()) body.compound->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
    }
    // setMassProps only stores the local inertia; the world-space tensor has to be derived from it
    // and the current rotation.
    rigid.updateInertiaTensor();
}

// Takes over registered colliders below the new body that so far were static or belonged to a body
// further up. Those under a nearer registered body keep their owner, because findOwner returns
// that one.
void PhysicsRegistry::adoptColliders(BodyRecord& body) {
    for (Collider* collider : body.component->node().getComponentsInChildren<Collider>(true)) {
        ColliderRecord* record = collider->record_;
        if (record && record->body != &body && findOwner(*collider) == &body) moveCollider(*record, &body);
    }
}

// Runs after each change to the list of solids. The compound's bounds come first because Bullet
// derives its inertia from them, and the shape is chosen before updateBounds so that the bounds
// are those of the shape in use.
void PhysicsRegistry::compoundChanged(BodyRecord& body) {
    body.compound->recalculateLocalAabb();
    chooseBodyShape(body);
    refreshBodyLayers(body);
    applyMass(body);
    bullet_.updateBounds(body.object);
    body.object.needsReinsert = true; // new layers or a bigger shape may allow pairs the broadphase never saw
}

// Runs on removals too, so the body is back on its compound before a departing lone shape can be
// freed. A second solid, or a centre of (0, 1, 0), keeps the compound.
void PhysicsRegistry::chooseBodyShape(BodyRecord& body) {
    // Every new pair with a compound allocates inside Bullet; a lone centred shape needs no compound.
    // The inertia comes from the compound either way, so the choice never changes the motion.
    const bool lone = body.solids.size() == 1 && body.solids.front()->offset == Pose{};
    btCollisionShape* wanted = lone ? body.solids.front()->shape.shape : body.compound.get();
    if (body.rigid->getCollisionShape() == wanted) return;
    body.rigid->setCollisionShape(wanted);
    body.object.needsReinsert = true; // Bullet caches pair algorithms by shape type
}

// The masks are a union: with solids on layers 2 and 5 the body collides with whatever either
// layer's row allows. Without solids both masks stay 0.
void PhysicsRegistry::refreshBodyLayers(BodyRecord& body) {
    body.object.layerBits = 0;
    body.object.collidesWith = 0;
    for (const ColliderRecord* solid : body.solids) {
        body.object.layerBits |= PhysicsLayers::maskOf(solid->layer);
        body.object.collidesWith |= layers_.row(solid->layer);
    }
    bullet_.filtersChanged();
}

// ---- colliders ------------------------------------------------------------------------------------

void PhysicsRegistry::addCollider(Collider& collider) {
    if (collider.record_) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.collider = &collider;
    record.alive = collider;
    record.layers = &layers_;
    record.serial = nextSerial_++;
    // Layer, trigger flag and scale are filled in before buildShape and attach, which read them.
    record.layer = collider.node().layer();
    record.trigger = collider.isTrigger();
    record.scale = collider.node().lossyScale();
    collider.record_ = &record;
    colliders_.push_back(std::move(owned));
    buildShape(record);
    attach(record, findOwner(collider));
}

void PhysicsRegistry::removeCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    // The tracker's pairs hold raw record pointers, so they must go before the record is erased.
    touches_.forget(*record);
    detach(*record);
    collider.record_ = nullptr;
    eraseRecord(colliders_, record);
}

// Detaching first takes the old shape out of Bullet before buildShape drops it. The owner is
// looked up afresh, because a collider that had no geometry has a null body even when it sits
// under one.
void PhysicsRegistry::rebuildCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    detach(*record);
    buildShape(*record);
    attach(*record, findOwner(collider));
}

void PhysicsRegistry::rescale(ColliderRecord& record, Vec3 scale) {
    // Remembered here because detach clears record.body.
    BodyRecord* owner = record.body;
    detach(record);
    record.scale = scale;
    buildShape(record);
    attach(record, owner);
}

void PhysicsRegistry::moveCollider(ColliderRecord& record, BodyRecord* owner) {
    detach(record);
    attach(record, owner);
}

void PhysicsRegistry::refreshLayer(ColliderRecord& record) {
    record.layer = record.collider->node().layer();
    if (record.ownObject) {
        record.object.layerBits = PhysicsLayers::maskOf(record.layer);
        record.object.collidesWith = layers_.row(record.layer);
        record.object.needsReinsert = true;
        bullet_.filtersChanged();
    } else if (record.body && record.childIndex >= 0) {
        refreshBodyLayers(*record.body);
        record.body->object.needsReinsert = true;
    }
}

void PhysicsRegistry::refreshFiltersIfLayersChanged() {
    if (layers_.version() == layersVersion_) return;
    layersVersion_ = layers_.version();
    for (auto& record : colliders_) {
        // Solids are covered by the loop over bodies, once per body instead of once per solid.
        if (record->ownObject) refreshLayer(*record);
    }
    for (auto& body : bodies_) {
        refreshBodyLayers(*body);
        body->object.needsReinsert = true;
    }
}

// The flag gathers changes: five solids added to one body between two calls cost one reinsertion
// here, not five.
void PhysicsRegistry::reinsertStale() {
    for (auto& body : bodies_) {
        if (body->object.needsReinsert) bullet_.reinsert(body->object);
        body->object.needsReinsert = false;
    }
    for (auto& record : colliders_) {
        if (record->object.needsReinsert) bullet_.reinsert(record->object);
        record->object.needsReinsert = false;
    }
}

BodyRecord* PhysicsRegistry::findOwner(const Collider& collider) const {
    for (const Node* node = &collider.node(); node; node = node->parent()) {
        const RigidBody* body = node->getComponent<RigidBody>();
        // A body without a record, such as one that removeBody is taking out, is passed over and
        // the search goes on upwards.
        if (body && body->record_) return body->record_;
    }
    return nullptr;
}

NodeSignature PhysicsRegistry::signatureOf(const ColliderRecord& record) const {
    return nodeSignature(record.collider->node(), record.body ? &record.body->component->node() : nullptr);
}

// The centre is scaled and then turned by the node's relative rotation: a centre of (0, 1, 0) at
// scale (2, 2, 2) lies two units along the collider node's own y axis.
Pose PhysicsRegistry::offsetInBody(const ColliderRecord& record, const BodyRecord& body) const {
    const Node& node = record.collider->node();
    const Node& bodyNode = body.component->node();
    // On the same node the offset starts as the exact identity, free of rounding, because
    // chooseBodyShape compares it with Pose{} for equality.
    Pose offset = &node == &bodyNode ? Pose{} : relativePose(worldPose(bodyNode), worldPose(node));
    offset.position += offset.rotation * scale(record.collider->center(), record.scale);
    return offset;
}

Pose PhysicsRegistry::staticPose(const ColliderRecord& record) const {
    Pose pose = worldPose(record.collider->node());
    pose.position += pose.rotation * scale(record.collider->center(), record.scale);
    return pose;
}

void PhysicsRegistry::buildShape(ColliderRecord& record) {
    record.shape = {};
    record.collider->buildShape(record.scale, record.shape);
    // Solids share their body's collision object, so the shape itself has to lead back to its
    // collider.
    if (record.shape.shape) record.shape.shape->setUserPointer(&record);
}

// Expects a detached record and leaves it in one of three states: idle without a shape, a child of
// the owner's compound, or with an object of its own.
void PhysicsRegistry::attach(ColliderRecord& record, BodyRecord* owner) {
    // A collider without geometry stays idle and belongs to nothing until its geometry arrives.
    record.body = record.shape.shape ? owner : nullptr;
    // Taken after body is set, because the signature is measured relative to the owner's node.
    record.signature = signatureOf(record);
    if (!record.shape.shape) return;
    if (owner && !record.trigger) {
        addToCompound(record, *owner);
    } else {
        createOwnObject(record, owner);
    }
}

// Undoes attach but keeps the shape, so that moveCollider can attach it again. On an idle record
// both branches are skipped, so a repeated call changes nothing.
void PhysicsRegistry::detach(ColliderRecord& record) {
    if (record.ownObject) {
        bullet_.extract(record.object);
        if (record.body) std::erase(record.body->triggers, &record);
        record.ownObject.reset();
        record.object = {};
    } else if (record.body && record.childIndex >= 0) {
        removeFromCompound(record, *record.body);
    }
    record.body = nullptr;
    record.childIndex = -1;
}

void PhysicsRegistry::addToCompound(ColliderRecord& record, BodyRecord& body) {
    record.offset = offsetInBody(record, body);
    // The size before the push equals the index Bullet gives the new child: the third solid gets
    // 2.
    record.childIndex = static_cast<int>(body.solids.size());
    body.compound->addChildShape(toBullet(record.offset), record.shape.shape);
    body.solids.push_back(&record);
    compoundChanged(body);
}

void PhysicsRegistry::removeFromCompound(ColliderRecord& record, BodyRecord& body) {
    // Bullet moves its last child into the freed slot; the list of solids mirrors that.
    const auto index = static_cast<std::size_t>(record.childIndex);
    body.compound->removeChildShapeByIndex(record.childIndex);
    // With solids A, B, C, removing A moves C to slot 0 and leaves C, B. If the record is itself
    // the last one, the copy changes nothing and detach then sets its childIndex to -1.
    body.solids[index] = body.solids.back();
    body.solids[index]->childIndex = record.childIndex;
    body.solids.pop_back();
    compoundChanged(body);
}

void PhysicsRegistry::createOwnObject(ColliderRecord& record, BodyRecord* body) {
    record.ownObject = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.ownObject;
    object.setCollisionShape(record.shape.shape);
    int flags = record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body) {
        // A trigger riding on a body: placed at the body's pose before every step.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setActivationState(DISABLE_DEACTIVATION);
        record.offset = offsetInBody(record, *body);
        object.setWorldTransform(body->rigid->getWorldTransform() * toBullet(record.offset));
        body->triggers.push_back(&record);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Counts as inactive, and Bullet skips pairs in which neither object is active, so statics
        // are not tested against each other.
        object.setActivationState(ISLAND_SLEEPING);
        object.setWorldTransform(toBullet(staticPose(record)));
    }
    object.setCollisionFlags(flags);
    record.object = {};
    record.object.bullet = &object;
    record.object.body = body;
    record.object.single = &record;
    record.object.trigger = record.trigger;
    record.object.layerBits = PhysicsLayers::maskOf(record.layer);
    record.object.collidesWith = layers_.row(record.layer);
    object.setUserPointer(&record.object);
    bullet_.insert(record.object);
}

} // namespace hr::detail
