#include "game/track/Drone.h"

#include "engine/core/Engine.h"
#include "engine/math/Quat.h"

namespace hr {

void Drone::onFrame() {
    if (!engine().framesSeen()) return; // decor: unseen, the blades need not turn
    // Each blade turns in place: its pivot stays where it is.
    const Quat turn = angleAxis(speed * engine().time().deltaTime(), node().up());
    for (const Ref<Node>& blade : rotor) {
        if (blade) blade->setRotation(turn * blade->rotation());
    }
}

} // namespace hr
