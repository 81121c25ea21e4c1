#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/route/WaypointCircuit.h"

#include <vector>

namespace hr {

class AiShip;

/// Root of a level template: the level's route, spawn point, AI ships and race events.
class Level : public Component {
public:
    /// The AI ships under the enemies container, in hierarchy order.
    std::vector<Ref<AiShip>> _aiShips;
    Ref<hr::WaypointCircuit> waypointCircuit;
    /// Where the player's ship is placed at the start.
    Ref<Node> playerSpawnPoint;
    Event<> OnCutSceneCompleteEvent;
    Event<> OnLevelStartEvent;
    Event<> OnLevelCompleteEvent;

    const std::vector<Ref<AiShip>>& AiShips() const { return _aiShips; }
    hr::WaypointCircuit* WaypointCircuit() const { return waypointCircuit.get(); }
    Node* SpawnPoint() const { return playerSpawnPoint.get(); }
};

} // namespace hr
