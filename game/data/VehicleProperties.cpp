/*
 * Looks up ships by position and keeps their ownership flags in step with the settings store.
 * GetSpecs refreshes the whole list before each lookup, so a ship bought since the last call is
 * reported as owned.
 */
#include "game/data/VehicleProperties.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"

#include <algorithm>
#include <cassert>

namespace hr {

std::string VehicleProperties::UnlockedVehicleKey(int vehicleId) {
    return GameConstants::P_UnlockedVehicleId_V + std::to_string(vehicleId);
}

VehicleSpecs& VehicleProperties::GetSpecs(int vehicleId, const SettingsStore& store) {
    // An empty list would give the clamp below an upper bound of -1, under its lower bound of 0,
    // which std::clamp does not allow.
    assert(!vehicle.empty() && "the catalogue always holds at least one ship");
    ReFresh(store);
    // A selection saved under a longer ship list must not index past this one.
    const int position = std::clamp(vehicleId, 0, Length() - 1);
    // With 5 ships, position 7 becomes 4 and -1 becomes 0.
    if (position != vehicleId) {
        Log::warn("VehicleProperties: no ship at position {}, using position {}", vehicleId, position);
    }
    return vehicle[static_cast<std::size_t>(position)];
}

void VehicleProperties::ReFresh(const SettingsStore& store) {
    for (VehicleSpecs& specs : vehicle) {
        // The key uses the ship's own number, not its place in the list.
        specs.bought = store.getInt(UnlockedVehicleKey(specs.vehicleId), 0) == 1;
    }
}

void VehicleProperties::SetDefaultValues() {
    for (VehicleSpecs& specs : vehicle) specs.SetDefaultValues();
}

} // namespace hr
