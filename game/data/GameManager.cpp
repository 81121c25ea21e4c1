#include "game/data/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace hr {

void GameManager::onCreated() {
    // A destroyed manager reads as absent, so the next scene's manager takes over.
    if (Instance) {
        node().destroy();
        return;
    }
    Instance = this;
    gameSettings.vehicleProperties.ReFresh(engine().settings());
}

} // namespace hr
