#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/route/WaypointCircuit.h"

#include <vector>

namespace hr {

class AiShip;
class Camera;
class StartingPoint;

/// Root of a level template: the level's route, spawn point, start line, AI ships, cut-scene and
/// race events. Unset references fall back to the children the template is expected to have.
class Level : public Component {
public:
    /// The active AI ships under the enemies container, in hierarchy order; filled before the first frame.
    std::vector<Ref<AiShip>> _aiShips;
    Ref<hr::WaypointCircuit> waypointCircuit;
    Ref<Node> boostTriggers;
    Ref<Node> enemiesContainer;
    /// Where the player's ship is placed at the start.
    Ref<Node> playerSpawnPoint;
    Ref<hr::StartingPoint> startingPoint;
    /// The cut-scene; inactive except while it plays. May be absent.
    Ref<Node> cinimatic;
    Ref<Node> coinsContainer;
    Event<> OnCutSceneCompleteEvent;
    Event<> OnLevelStartEvent;
    Event<> OnLevelCompleteEvent;
    Ref<Camera> cam;

    const std::vector<Ref<AiShip>>& AiShips() const { return _aiShips; }
    hr::WaypointCircuit* WaypointCircuit() const { return waypointCircuit.get(); }
    Node* SpawnPoint() const { return playerSpawnPoint.get(); }
    hr::StartingPoint* StartingPoint() const { return startingPoint.get(); }

    /// Plays the cut-scene, or completes it at once when the level has none.
    void StartCutScene();
    /// Arms the countdown and announces the end of the cut-scene.
    void CutSceneCompleted();
    /// Announces the player's finish.
    void LevelComplete();
    /// Lets the AI ships race.
    void OnLevelBegin();

    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace hr
