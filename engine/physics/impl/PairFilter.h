#pragma once
#include "engine/physics/impl/PhysicsRecords.h"

namespace hr::detail {

/// Whether two collision objects may touch at all: not parts of one body, not both static, not two
/// solids of which neither is dynamic, and some pair of their layers collides.
bool objectsMayTouch(const PhysicsObject& a, const PhysicsObject& b);

/// Broadphase filter of the world, built on objectsMayTouch.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// Narrowphase filter of compound children: their own layers must collide. Installed process-wide.
void installChildPairFilter();

} // namespace hr::detail
