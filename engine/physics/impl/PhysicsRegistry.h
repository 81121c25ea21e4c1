#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/impl/BulletWorld.h"
#include "engine/physics/impl/PhysicsRecords.h"

#include <memory>
#include <vector>

namespace hr {
class CollisionLayers;
}

namespace hr::detail {

class TouchTracker;

/// The bodies and colliders in the world, in registration order, and how colliders join bodies:
/// a collider belongs to the nearest registered body on its node or above it, else it is static.
class PhysicsRegistry {
public:
    PhysicsRegistry(BulletWorld& bullet, const CollisionLayers& layers, TouchTracker& touches);
    ~PhysicsRegistry();
    PhysicsRegistry(const PhysicsRegistry&) = delete;
    PhysicsRegistry& operator=(const PhysicsRegistry&) = delete;

    void addBody(RigidBody& body);
    /// With `reattach` its colliders pass to the next body up or turn static; without (teardown) they go idle.
    void removeBody(RigidBody& body, bool reattach);
    void applyBodySettings(RigidBody& body);
    void forgetContacts(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    /// The collider's geometry or centre changed.
    void rebuildCollider(Collider& collider);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return bodies_; }
    const std::vector<std::unique_ptr<ColliderRecord>>& colliders() const { return colliders_; }

    // Used by the step's sync pass.
    BodyRecord* findOwner(const Collider& collider) const;
    void moveCollider(ColliderRecord& record, BodyRecord* owner);
    void rescale(ColliderRecord& record, Vec3 scale);
    void refreshLayer(ColliderRecord& record);
    /// Brings every filter in line with the collision matrix once it has changed.
    void refreshFiltersIfLayersChanged();
    void reinsertStale();
    NodeSignature signatureOf(const ColliderRecord& record) const;
    Pose offsetInBody(const ColliderRecord& record, const BodyRecord& body) const;
    Pose staticPose(const ColliderRecord& record) const;
    /// A body of one collider centred on its node uses that shape itself, else its compound.
    void chooseBodyShape(BodyRecord& body);

private:
    void buildShape(ColliderRecord& record);
    void attach(ColliderRecord& record, BodyRecord* owner);
    void detach(ColliderRecord& record);
    void addToCompound(ColliderRecord& record, BodyRecord& body);
    void removeFromCompound(ColliderRecord& record, BodyRecord& body);
    void createOwnObject(ColliderRecord& record, BodyRecord* body);
    void adoptColliders(BodyRecord& body);
    void compoundChanged(BodyRecord& body);
    void refreshBodyLayers(BodyRecord& body);
    void applySettings(BodyRecord& body);
    void applyMass(BodyRecord& body);

    BulletWorld& bullet_;
    const CollisionLayers& layers_;
    TouchTracker& touches_;
    Vec3 gravity_{0, -9.81f, 0};
    std::uint32_t layersVersion_;
    std::uint32_t nextSerial_ = 1;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
};

} // namespace hr::detail
