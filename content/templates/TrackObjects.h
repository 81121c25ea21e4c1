#pragma once
#include "content/templates/LevelFile.h"
#include "content/templates/TrackGeometry.h"

namespace hr {

class Node;

/// "BoostTriggers": booster groups of turbo pads, each group a trigger volume over its pads.
Node& addBoosters(Node& level, const TrackGeometry& track, const std::vector<BoosterPlacement>& boosters);
/// "Coins": lines of coins hovering at ship height.
Node& addCoins(Node& level, const TrackGeometry& track, const std::vector<CoinLine>& lines);
/// "Drones": hovering drones with spinning rotors beside the road.
Node& addDrones(Node& level, const TrackGeometry& track, const std::vector<DronePlacement>& drones);
/// "Decor": glowing towers with spinning rings along the track.
Node& addDecor(Node& level, const TrackGeometry& track, const std::vector<DecorPlacement>& decor);

} // namespace hr
