#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace hr {

class BoosterGroup;

/// Holds a level's booster groups and can switch them on and off as a whole.
class BoosterManager : public Component {
public:
    /// Every booster group under the manager, in hierarchy order.
    std::vector<Ref<BoosterGroup>> _boosterGroups;
    /// The index NearestBoosterIndex is held to every frame.
    std::int32_t _newNearestBoosterIndex = 0;
    /// The group the player's ship last left.
    std::int32_t NearestBoosterIndex = 0;
    /// How many groups ahead of the nearest one the next active group lies.
    std::int32_t NextBoosterIndexOffset = 2;

    /// Only the group NextBoosterIndexOffset ahead of the nearest one stays on.
    void ActivateNextBoosterGroup();
    /// Only the group at index stays on.
    void ActivateNextBoosterGroup(int index);
    void DisableAllBoosterGroups();

    void onCreated() override;
    void onFrame() override;
};

} // namespace hr
