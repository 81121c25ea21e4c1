#pragma once
#include "game/data/LevelRewards.h"
#include "game/data/RegionAndLevels.h"
#include "game/data/SoundClips.h"
#include "game/data/VehicleProperties.h"

#include <vector>

namespace hr {

/// The whole catalogue: sounds, ships, per-level table and regions.
struct GameSettings {
    SoundClips soundClips;
    VehicleProperties vehicleProperties;
    LevelRewards levelRewards;
    std::vector<RegionAndLevels> regionAndLevels; // entry i is region i + 1

    bool operator==(const GameSettings&) const = default;
};

} // namespace hr
