#include "game/menus/RegionSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/data/GameConstants.h"

namespace hr {

// The purchase behind the unlock-all offer is bound in the scene.
void RegionSelection::onActivated() {
    const SettingsStore& store = engine().settings();
    const bool bought = store.getInt(GameConstants::P_UnlockEverything, 0) == 1 ||
                        store.getInt(GameConstants::P_UnlockAllLevels, 0) == 1;
    if (bought && unlockAllRegionsButton) unlockAllRegionsButton->node().setActive(false);
}

} // namespace hr
