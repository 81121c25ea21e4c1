#pragma once
#include "game/data/VehicleSpecs.h"

#include <string>
#include <vector>

namespace hr {

class SettingsStore;

/// The ship list: entry i is ship number i + 1.
struct VehicleProperties {
    std::vector<VehicleSpecs> vehicle;

    /// The settings key of a ship's ownership flag ("UnlockedVehicleId_V3").
    static std::string UnlockedVehicleKey(int vehicleId);

    int Length() const { return static_cast<int>(vehicle.size()); }
    /// Refreshes ownership, then returns the ship at a 0-based position (ship number minus one).
    VehicleSpecs& GetSpecs(int vehicleId, const SettingsStore& store);
    /// Recomputes every ship's `bought` flag from its ownership key (1 means owned).
    void ReFresh(const SettingsStore& store);
    void SetDefaultValues();

    bool operator==(const VehicleProperties&) const = default;
};

} // namespace hr
