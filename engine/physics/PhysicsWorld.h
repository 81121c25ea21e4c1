#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hr {

class Engine;

namespace detail {
class PhysicsWorldImpl;
} // namespace detail

/// The rigid-body world, stepped once per engine physics step; trigger and contact hooks run after each step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    /// Layer names and the collision matrix; changes apply from the next step.
    CollisionLayers& layers() { return layers_; }
    const CollisionLayers& layers() const { return layers_; }
    void setLayerName(int layer, std::string name) { layers_.setName(layer, std::move(name)); }
    const std::string& layerName(int layer) const { return layers_.name(layer); }
    int layerIndex(std::string_view name) const { return layers_.index(name); }
    void setLayersCollide(int a, int b, bool collide) { layers_.setCollide(a, b, collide); }
    bool layersCollide(int a, int b) const { return layers_.collide(a, b); }

    /// The nearest collider on a layer of `layerMask` along the ray, if any within maxDistance.
    /// Colliders the ray starts inside are not hit; triggers only when asked.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                 bool hitTriggers = false) const;
    /// The same against every layer but "Ignore Raycast".
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const;

    /// Applies requested body moves, teleports moved nodes, steps once, writes poses back and runs the hooks.
    void step(float seconds);

private:
    friend class Collider;
    friend class RigidBody;

    detail::PhysicsWorldImpl& impl() { return *impl_; }

    CollisionLayers layers_;
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

} // namespace hr
