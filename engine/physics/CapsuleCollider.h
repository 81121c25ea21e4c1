#pragma once
#include "engine/physics/Collider.h"

namespace hr {

/// The local axis a capsule runs along.
enum class CapsuleDirection { X, Y, Z };

/// A capsule around the collider's centre; `height` is its full length, end caps included.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

private:
    void buildShape(Vec3 scale, detail::ColliderShape& out) const override;

    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

} // namespace hr
