/*
 * Gives a collider the form of a Bullet sphere.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/impl/ColliderShape.h"
#include "engine/physics/impl/ShapeSize.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace hr {

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    geometryChanged();
}

void SphereCollider::buildShape(Vec3 scale, detail::ColliderShape& out) const {
    // A Bullet sphere has one radius, so 0.5 at scale (1, 2, 3) becomes 0.5 * 3 = 1.5 before
    // shapeExtent.
    out.own(std::make_unique<btSphereShape>(detail::shapeExtent(radius_ * detail::largestAxis(scale))));
}

} // namespace hr
