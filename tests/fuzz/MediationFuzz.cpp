// The ads account: any bytes set every ad unit identifier or leave them all empty.
#include "FuzzInput.h"
#include "game/ads/MediationSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    MediationSettings::ResetToInitialValues();
    if (!MediationSettings::LoadAccountSettings(asFile(data, size))) {
        require(MediationSettings::rewardedVideoId.empty() && MediationSettings::openAdId.empty());
    }
    return 0;
}
