#include "game/vehicles/EndCam.h"

#include "engine/core/Engine.h"

namespace hr {

// Looking at the target while sliding sideways circles it, slowly drifting outwards.
void EndCam::onFrame() {
    Node& camera = node();
    if (const Node* focus = target.get()) camera.setRotation(lookRotation(focus->position() - camera.position(), Vec3::up()));
    camera.setPosition(camera.position() + camera.right() * (rotationSpeed * engine().time().deltaTime()));
}

} // namespace hr
