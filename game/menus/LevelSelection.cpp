/*
 * Prepares a region's level screen in two steps. Each activation hides the unlock-all offer if it
 * is already owned, and the first frame gathers the level buttons and gives them their region
 * number. RegionIndex must therefore be called before the first frame, as a later change is not
 * passed on.
 */
#include "game/menus/LevelSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/data/GameConstants.h"
#include "game/menus/LevelUI.h"

namespace hr {

void LevelSelection::onActivated() {
    const SettingsStore& store = engine().settings();
    // Either flag is enough, since the full unlock makes this offer pointless too.
    const bool bought = store.getInt(GameConstants::P_UnlockAllCars, 0) == 1 ||
                        store.getInt(GameConstants::P_UnlockEverything, 0) == 1;
    if (bought && unlockAllCarsButton) unlockAllCarsButton->node().setActive(false);
}

// The purchase behind the unlock-all offer is bound in the scene.
void LevelSelection::onFirstFrame() {
    // The list is rebuilt from the container, so entries placed in it earlier are dropped.
    _levelsButton.clear();
    if (!levelButtonsContainer) return;
    for (LevelUI* level : levelButtonsContainer->getComponentsInChildren<LevelUI>()) {
        level->regionIndex = _regionIndexOfTheseLevels;
        _levelsButton.emplace_back(level);
    }
}

} // namespace hr
