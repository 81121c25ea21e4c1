/*
 * Turns the rotor node by speed times direction, scaled by frame time; nothing moves until
 * initiated is set.
 */
#include "game/track/Rotor.h"

#include "engine/core/Engine.h"
#include "engine/math/Quat.h"

namespace hr {

void Rotor::onFrame() {
    if (!rotor || !initiated) return;
    const float degrees = speed * static_cast<float>(direction) * engine().time().deltaTime();
    rotor->setLocalRotation(rotor->localRotation() * angleAxis(degrees, Vec3::up()));
}

} // namespace hr
