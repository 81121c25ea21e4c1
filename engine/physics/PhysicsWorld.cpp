#include "engine/physics/PhysicsWorld.h"

namespace hr {

void PhysicsWorld::step(float) { (void)engine_; }

} // namespace hr
