#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace hr {

class PhysicsWorld;
class RigidBody;

namespace detail {
class PhysicsRegistry;
struct ColliderRecord;
struct ColliderShape;
} // namespace detail

/// Base of every collision shape. Colliders on a body's node or its descendants join that body; others are static.
/// Layer and tag are the node's.
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports overlaps and never pushes anything.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Offset of the shape from its node, in the node's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    /// The body this collider moves with; null when it is static or not in the world.
    RigidBody* attachedBody() const;

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

protected:
    /// Subclasses call this when their geometry changes, so the world rebuilds the shape.
    void geometryChanged();
    /// Leaves the world now; a subclass whose shape data is destroyed before this base calls it first.
    void leaveWorld();

private:
    friend class detail::PhysicsRegistry;

    /// Builds the shape at the given world scale; leaves `out` empty when there is no usable geometry.
    virtual void buildShape(Vec3 scale, detail::ColliderShape& out) const = 0;

    bool trigger_ = false;
    Vec3 center_;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
};

} // namespace hr
