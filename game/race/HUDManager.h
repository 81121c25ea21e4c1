#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

class DistanceTracker;

/// The race position display: ranks the player's progress against the AI ships.
class HUDManager : public Component {
public:
    inline static Ref<HUDManager> instance;

    /// The player's progress along the track; set by the control manager.
    Ref<DistanceTracker> playerShip;
    /// One tracker per AI ship, in the level's order.
    std::vector<Ref<DistanceTracker>> aiShips;

    void onCreated() override;
};

} // namespace hr
