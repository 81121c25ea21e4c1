/*
 * Stores a box's full size and turns it into a Bullet box shape, asking for a rebuild only when
 * the size really differs.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/impl/ColliderShape.h"
#include "engine/physics/impl/ShapeSize.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace hr {

void BoxCollider::setSize(Vec3 size) {
    if (size_ == size) return;
    size_ = size;
    geometryChanged();
}

void BoxCollider::buildShape(Vec3 scale, detail::ColliderShape& out) const {
    const Vec3 size = hr::scale(size_, scale);
    // Bullet takes half extents: a size of 2 at scale 3 passes half of shapeExtent(6).
    const btVector3 halfExtents(detail::shapeExtent(size.x) / 2, detail::shapeExtent(size.y) / 2,
                                detail::shapeExtent(size.z) / 2);
    out.own(std::make_unique<btBoxShape>(halfExtents));
}

} // namespace hr
