#pragma once
#include "engine/physics/impl/BulletWorld.h"
#include "engine/physics/impl/PhysicsRegistry.h"

namespace hr::detail {

/// Keeps Bullet and the scene in step around each simulation step: nodes moved in code teleport their
/// bodies and statics, requested forces and moves are applied, and afterwards body poses go back to nodes.
class StepSync {
public:
    StepSync(PhysicsRegistry& registry, BulletWorld& bullet) : registry_(registry), bullet_(bullet) {}

    void beforeStep(float seconds);
    void afterStep();

private:
    void syncStatic(ColliderRecord& record);
    void syncBody(BodyRecord& body);
    /// True when the rider left its place in the body's lists (moved or rebuilt).
    bool syncRider(ColliderRecord& record, BodyRecord& body, bool rescaled);
    void applyRequests(BodyRecord& body, float seconds);
    void placeTriggers(BodyRecord& body);
    void writeBack(BodyRecord& body);

    PhysicsRegistry& registry_;
    BulletWorld& bullet_;
};

} // namespace hr::detail
