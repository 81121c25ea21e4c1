#pragma once
#include <string>

namespace hr {

/// One entry of the per-level table. Entry n holds the laps, objective and required position of
/// level n, and the recommended ship of level n + 1, because readers index the list both ways.
struct Reward {
    int recomendedVehicleId = 1; // ship number, 1-based
    int laps = 3;
    int cashToAward = 0;
    int goldToAward = 0;
    std::string objectiveStatement = "Objective statement of this level";
    /// Worst finishing position that still counts as a won race.
    int requiredPosition = 3;

    bool operator==(const Reward&) const = default;
};

} // namespace hr
