#include "game/race/Level.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/route/ProgressTracker.h"
#include "game/race/StartingPoint.h"
#include "game/vehicles/AiShip.h"

namespace hr {

// A template that leaves a reference unset gets the part it is expected to have under that name.
void Level::onCreated() {
    Node& root = node();
    if (!waypointCircuit) waypointCircuit = root.getComponentInChildren<hr::WaypointCircuit>(true);
    if (!boostTriggers) boostTriggers = root.findChild("BoostTriggers");
    if (!enemiesContainer) enemiesContainer = root.findChild("EnemiesContainer");
    if (!playerSpawnPoint) playerSpawnPoint = root.findChild("PlayerSpawnPoint");
    if (!startingPoint) startingPoint = root.getComponentInChildren<hr::StartingPoint>(true);
    if (!cinimatic) cinimatic = root.findChild("cinimatic");
}

void Level::onFirstFrame() {
    _aiShips.clear();
    if (enemiesContainer) {
        for (AiShip* ship : enemiesContainer->getComponentsInChildren<AiShip>()) _aiShips.emplace_back(ship);
    }
    OnLevelStartEvent.add(*this, [this] { OnLevelBegin(); });
    // Has to run before StartCutScene, which shows the object again.
    if (cinimatic) cinimatic->setActive(false);
}

// Every opponent leaves from its grid place at rest, tracking the route afresh from there: how long
// the ships hovered before the start is counted in frames and must not decide the race.
void Level::OnLevelBegin() {
    for (const Ref<AiShip>& ship : _aiShips) {
        if (!ship) continue;
        ship->ReturnToStart();
        if (auto* tracker = ship->node().getComponent<ProgressTracker>()) tracker->reset();
        ship->inRace = true;
    }
}

void Level::StartCutScene() {
    // With a cut-scene, completion comes later from Cinimatic::CutSceneEnded; without one, it
    // happens here, so the countdown is armed either way.
    if (cinimatic) cinimatic->setActive(true);
    else CutSceneCompleted();
}

void Level::CutSceneCompleted() {
    if (cinimatic) cinimatic->setActive(false);
    // The countdown is armed before the listeners run, among them the one that shows the objective
    // panel.
    if (startingPoint) startingPoint->StartCountDown();
    OnCutSceneCompleteEvent.invoke();
}

void Level::LevelComplete() {
    OnLevelCompleteEvent.invoke();
    Log::info("Level Completed");
}

} // namespace hr
