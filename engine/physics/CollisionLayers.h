#pragma once
#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hr {

/// Names of the 32 collision layers and which pairs of layers collide (all of them by default).
class CollisionLayers {
public:
    CollisionLayers();

    /// Out-of-range layers are refused with a log line.
    void setName(int layer, std::string name);
    /// Empty for an unnamed or out-of-range layer.
    const std::string& name(int layer) const;
    /// The layer with that name, or -1.
    int index(std::string_view name) const;

    void setCollide(int a, int b, bool collide);
    bool collide(int a, int b) const { return (rows_[a] & PhysicsLayers::maskOf(b)) != 0; }
    /// Mask of every layer that collides with the given one.
    std::uint32_t row(int layer) const { return rows_[layer]; }
    /// Changes whenever the matrix changes, so cached filters can tell they are stale.
    std::uint32_t version() const { return version_; }

private:
    std::array<std::string, PhysicsLayers::Count> names_;
    std::array<std::uint32_t, PhysicsLayers::Count> rows_;
    std::uint32_t version_ = 0;
};

} // namespace hr
