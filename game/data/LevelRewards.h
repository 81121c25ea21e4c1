#pragma once
#include "game/data/Reward.h"

#include <vector>

namespace hr {

/// The per-level race table, indexed by level number within a region (shared by all regions).
struct LevelRewards {
    std::vector<Reward> LevelReward;

    bool operator==(const LevelRewards&) const = default;
};

} // namespace hr
