// The catalogue: any bytes give a catalogue the game can use, the file's or the built-in one.
#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "game/data/CatalogueLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    const GameSettings catalogue = loadCatalogue(asFile(data, size));
    require(!catalogue.regionAndLevels.empty() && !catalogue.vehicleProperties.vehicle.empty());
    for (std::size_t i = 0; i < catalogue.vehicleProperties.vehicle.size(); ++i) {
        require(catalogue.vehicleProperties.vehicle[i].vehicleId == static_cast<int>(i) + 1);
    }
    for (const RegionAndLevels& region : catalogue.regionAndLevels) {
        require(region.level >= 1 && static_cast<std::size_t>(region.level) < catalogue.levelRewards.LevelReward.size());
    }
    return 0;
}
