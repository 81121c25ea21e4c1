#pragma once
#include "engine/physics/Collider.h"

namespace hr {

/// A box of the given full size around the collider's centre.
class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

private:
    void buildShape(Vec3 scale, detail::ColliderShape& out) const override;

    Vec3 size_{1, 1, 1};
};

} // namespace hr
