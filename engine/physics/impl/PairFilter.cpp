/*
 * Decides which pairs Bullet may examine, in two stages: PairFilter tests whole objects by their
 * merged layer masks, then childShapesMayTouch tests the layers of single shapes where compounds
 * are involved.
 */
#include "engine/physics/impl/PairFilter.h"

#include "engine/physics/CollisionLayers.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace hr::detail {
namespace {

bool childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* first = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* second = static_cast<const ColliderRecord*>(b->getUserPointer());
    // Shapes without a record, such as a body's compound, pass because they have no single layer
    // to test.
    if (!first || !second) return true;
    return first->layers->collide(first->layer, second->layer);
}

} // namespace

bool objectsMayTouch(const PhysicsObject& a, const PhysicsObject& b) {
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    // A trigger lifts the demand for a dynamic side: a kinematic body goes on to the layer test
    // against a static trigger, but stops here against a static wall.
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return (a.collidesWith & b.layerBits) != 0;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const PhysicsObject* first = ownerOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const PhysicsObject* second = ownerOf(static_cast<btCollisionObject*>(b->m_clientObject));
    return first && second && objectsMayTouch(*first, *second);
}

void installChildPairFilter() {
    gCompoundChildShapePairCallback = &childShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &childShapesMayTouch;
}

} // namespace hr::detail
