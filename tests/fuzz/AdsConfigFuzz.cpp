// The simulated ads network's settings: any bytes give settings whose waits end and chances are shares.
#include "FuzzInput.h"
#include "services/ads_platform/SimulatedAdsConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    const SimulatedAdsConfig config = SimulatedAdsConfig::load(asFile(data, size));
    require(config.interstitialCloseSeconds >= 0 && config.interstitialCloseSeconds <= 60);
    require(config.rewardedVideoSeconds >= 0 && config.rewardedVideoSeconds <= 300);
    require(config.startSeconds >= 0 && config.startSeconds <= 60);
    for (const auto& [id, unit] : config.units) {
        require(unit.fill >= 0 && unit.fill <= 1 && unit.showFailure >= 0 && unit.showFailure <= 1);
        require(unit.loadSeconds >= 0 && unit.loadSeconds <= 60);
    }
    return 0;
}
