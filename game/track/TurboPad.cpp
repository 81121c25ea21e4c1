#include "game/track/TurboPad.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/RaceShip.h"

namespace hr {

void TurboPad::onCreated() {
    col = node().getComponent<BoxCollider>();
    if (!col) {
        Log::error("TurboPad \"{}\" has no box collider; no ship can fire it", node().name());
        return;
    }
    col->setTrigger(true);
}

void TurboPad::onTriggerEntered(Collider& other) {
    // The player's ship carries both flight components and gets both calls; an opponent only the second.
    if (RaceShip* ship = other.node().getComponentInParent<RaceShip>()) ship->Turbo_On();
    if (AiShip* ship = other.node().getComponentInParent<AiShip>()) ship->Turbo_On();
}

} // namespace hr
