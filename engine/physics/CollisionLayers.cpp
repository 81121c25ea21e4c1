/*
 * Keeps the layer names and a matrix of which layers collide, stored as one bit mask per layer.
 * All pairs collide at first. version_ rises only when the matrix really changes, so comparing it
 * reveals a change; renaming a layer leaves it alone.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/core/Log.h"

namespace hr {
namespace {

bool validLayer(int layer) { return layer >= 0 && layer < PhysicsLayers::Count; }

} // namespace

CollisionLayers::CollisionLayers() {
    rows_.fill(PhysicsLayers::AllLayers);
    names_[PhysicsLayers::Default] = "Default";
    names_[PhysicsLayers::IgnoreRaycast] = "Ignore Raycast";
    names_[PhysicsLayers::Road] = "Road";
    names_[PhysicsLayers::Wall] = "Wall";
    names_[PhysicsLayers::Ship] = "Ship";
    names_[PhysicsLayers::Trigger] = "Trigger";
}

void CollisionLayers::setName(int layer, std::string name) {
    if (!validLayer(layer)) {
        Log::warn("Layer {} does not exist; it cannot be named \"{}\"", layer, name);
        return;
    }
    names_[layer] = std::move(name);
}

const std::string& CollisionLayers::name(int layer) const {
    // The function returns a reference, so the fallback string has to outlive the call.
    static const std::string none;
    return validLayer(layer) ? names_[layer] : none;
}

int CollisionLayers::index(std::string_view name) const {
    // Without this an empty query would match the first unnamed layer. For duplicate names the
    // lowest layer wins.
    if (name.empty()) return -1;
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer) {
        if (names_[layer] == name) return layer;
    }
    return -1;
}

void CollisionLayers::setCollide(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::warn("Layers {} and {}: no such pair of layers in the collision matrix", a, b);
        return;
    }
    if (this->collide(a, b) == collide) return;
    if (collide) {
        // Both rows change together to keep the matrix symmetric; when a equals b the two lines
        // set the same bit.
        rows_[a] |= PhysicsLayers::maskOf(b);
        rows_[b] |= PhysicsLayers::maskOf(a);
    } else {
        rows_[a] &= ~PhysicsLayers::maskOf(b);
        rows_[b] &= ~PhysicsLayers::maskOf(a);
    }
    ++version_;
}

} // namespace hr
