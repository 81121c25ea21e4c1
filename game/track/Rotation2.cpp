#include "game/track/Rotation2.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/Quat.h"

namespace hr {

void Rotation2::onFrame() {
    if (!engine().framesSeen()) return; // decor: unseen, it need not turn
    const float degrees = 360 * var * engine().time().deltaTime();
    node().setLocalRotation(node().localRotation() * angleAxis(degrees, Vec3::up()));
}

} // namespace hr
