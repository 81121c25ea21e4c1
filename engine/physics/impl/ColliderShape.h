#pragma once
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

namespace hr::detail {

class MeshRayGrid;

/// A collider's Bullet shape; `owned` is empty when the shape belongs to the collider itself (a mesh at scale 1).
struct ColliderShape {
    std::unique_ptr<btCollisionShape> owned;
    btCollisionShape* shape = nullptr;
    /// The grid that answers rays at `shape` in place of Bullet's walk (a mesh at scale 1), if any.
    const MeshRayGrid* rayGrid = nullptr;

    void own(std::unique_ptr<btCollisionShape> built) {
        owned = std::move(built);
        shape = owned.get();
    }
};

} // namespace hr::detail
