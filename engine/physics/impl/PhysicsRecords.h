#pragma once
// What the world keeps for each body and collider it simulates.
#include "engine/core/Ref.h"
#include "engine/physics/impl/ColliderShape.h"
#include "engine/physics/impl/NodePose.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace hr {
class Collider;
class CollisionLayers;
class RigidBody;
} // namespace hr

namespace hr::detail {

struct BodyRecord;
struct ColliderRecord;

/// No node reaches this world version, so a fresh record always checks its signature once.
inline constexpr std::uint32_t kNeverChecked = UINT32_MAX;

/// What one Bullet collision object stands for; its user pointer points here.
struct PhysicsObject {
    btCollisionObject* bullet = nullptr;
    BodyRecord* body = nullptr;         // the body it moves with; null for static objects
    ColliderRecord* single = nullptr;   // its one collider; null for a body's compound
    std::uint32_t layerBits = 0;        // layers of its colliders
    std::uint32_t collidesWith = 0;     // layers that any of its colliders collides with
    bool trigger = false;
    bool dynamic = false;               // driven by the solver (a body that is not kinematic)
    bool inWorld = false;
    bool needsReinsert = false;         // its broadphase pairs predate a filter change

    /// The collider behind a child index of a Bullet contact or ray result.
    ColliderRecord* colliderAt(int childIndex) const;
};

inline PhysicsObject* ownerOf(const btCollisionObject* object) {
    return static_cast<PhysicsObject*>(object->getUserPointer());
}

struct ColliderRecord {
    Collider* collider = nullptr;
    Ref<Collider> alive;
    const CollisionLayers* layers = nullptr; // read by the child-pair filter, which only sees shapes
    std::uint32_t serial = 0;                // orders touch pairs; new on every registration
    int layer = 0;
    bool trigger = false;
    ColliderShape shape;
    Vec3 scale{1, 1, 1};
    NodeSignature signature;
    std::uint32_t checkedAtVersion = kNeverChecked; // the node's world version when the signature was last checked
    BodyRecord* body = nullptr;
    int childIndex = -1;   // place in the body's compound (solid colliders of a body)
    Pose offset;           // pose in the body's frame, centre included (colliders of a body)
    std::unique_ptr<btCollisionObject> ownObject; // static colliders and triggers
    PhysicsObject object;
};

struct BodyRecord {
    RigidBody* component = nullptr;
    Ref<RigidBody> alive;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    PhysicsObject object;
    std::vector<ColliderRecord*> solids;   // by compound child index
    std::vector<ColliderRecord*> triggers;
    Pose pose;               // the node's pose as last read or written
    Vec3 scale{1, 1, 1};
    NodeSignature signature;
    std::uint32_t checkedAtVersion = kNeverChecked;
    bool moved = false;      // a kinematic body was moved this step
};

inline ColliderRecord* PhysicsObject::colliderAt(int childIndex) const {
    if (single) return single;
    if (!body || body->solids.empty()) return nullptr;
    // A mesh inside a compound reports its triangle instead of its child index; one child is unambiguous.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return body->solids.front();
    return body->solids[static_cast<std::size_t>(childIndex)];
}

} // namespace hr::detail
