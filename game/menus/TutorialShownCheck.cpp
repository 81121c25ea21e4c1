/*
 * Switches its own object off on activation unless the stored tutorial flag is 1; an absent flag
 * reads as 0.
 */
#include "game/menus/TutorialShownCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"

namespace hr {

void TutorialShownCheck::onActivated() {
    if (engine().settings().getInt(GameConstants::P_TutorialShown, 0) != 1) node().setActive(false);
}

} // namespace hr
