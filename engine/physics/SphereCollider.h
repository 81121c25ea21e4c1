#pragma once
#include "engine/physics/Collider.h"

namespace hr {

/// A sphere around the collider's centre; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    void buildShape(Vec3 scale, detail::ColliderShape& out) const override;

    float radius_ = 0.5f;
};

} // namespace hr
