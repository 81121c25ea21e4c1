#include "game/menus/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

namespace hr {
namespace {

constexpr double kPlayerWait = 1; // the control scene has made the player's ship by then

void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}

// The opening fly-by shows the track, not the controls: the race HUD waits for its end, and so do
// the prompts, which would otherwise ask for a key that skips the fly-by instead.
bool flyByPlaying() {
    const GamePlayManager* race = GamePlayManager::Instance.get();
    const Level* level = race ? race->Level() : nullptr;
    return level && level->cinimatic && level->cinimatic->activeSelf();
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
    if (racer->autopilotState || flyByPlaying()) {
        // The autopilot flies, or the fly-by plays: nothing for the player to do, and nothing learnt
        // either, so the prompt comes back where it was once the player has the ship.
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
