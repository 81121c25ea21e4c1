/*
 * Holds a capsule's radius, height and axis and builds the matching Bullet shape for a given
 * scale. The setters ignore equal values and otherwise call geometryChanged, which rebuilds the
 * shape if the collider is in the world.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/impl/ColliderShape.h"
#include "engine/physics/impl/ShapeSize.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace hr {

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    geometryChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    geometryChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    geometryChanged();
}

void CapsuleCollider::buildShape(Vec3 scale, detail::ColliderShape& out) const {
    // Mirroring does not alter a capsule, so only the magnitude of the scale counts.
    const Vec3 size{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    float along = size.y;
    // The cross-section must stay round, so under uneven scale the larger of the two side axes
    // sets the radius.
    float across = std::max(size.x, size.z);
    if (direction_ == CapsuleDirection::X) {
        along = size.x;
        across = std::max(size.y, size.z);
    } else if (direction_ == CapsuleDirection::Z) {
        along = size.z;
        across = std::max(size.x, size.y);
    }
    const float radius = detail::shapeExtent(radius_ * across);
    // Bullet measures the straight part between the caps' centres.
    const float straight = std::max(0.0f, height_ * along - 2 * radius);
    switch (direction_) {
    case CapsuleDirection::X: out.own(std::make_unique<btCapsuleShapeX>(radius, straight)); break;
    case CapsuleDirection::Y: out.own(std::make_unique<btCapsuleShape>(radius, straight)); break;
    case CapsuleDirection::Z: out.own(std::make_unique<btCapsuleShapeZ>(radius, straight)); break;
    }
}

} // namespace hr
