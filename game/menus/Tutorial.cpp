#include "game/menus/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

namespace hr {
namespace {

constexpr double kPlayerWait = 1; // the control scene has made the player's ship by then

void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}

} // namespace

void Tutorial::onFirstFrame() { startSequence(FindPlayer()); }

Sequence Tutorial::FindPlayer() {
    co_await waitSeconds(kPlayerWait);
    player = Player::Instance;
}

void Tutorial::onFrame() {
    const Player* racer = player.get();
    if (!racer) return;
    SettingsStore& store = engine().settings();
    if (store.getInt(GameConstants::P_TutorialShown, 0) == 1) {
        node().setActive(false);
        return;
    }
    if (racer->autopilotState) {
        // The autopilot flies: nothing for the player to do, and nothing learnt either, so the
        // prompt comes back where it was once the player takes the ship again.
        setActive(raceTutorial, false);
        setActive(turnTutorial, false);
        return;
    }
    const RaceShip* ship = racer->RaceShip();
    if (raceTutorialCompleted || (ship && ship->accelerating)) {
        raceTutorialCompleted = true;
        setActive(raceTutorial, false);
    } else {
        setActive(raceTutorial, true);
        return;
    }
    if (ship && ship->turning) {
        setActive(turnTutorial, false);
        store.setInt(GameConstants::P_TutorialShown, 1);
    } else {
        setActive(turnTutorial, true);
    }
}

} // namespace hr
