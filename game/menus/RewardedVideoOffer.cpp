#include "game/menus/RewardedVideoOffer.h"

#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"

namespace hr {

bool RewardedVideoOffer::Show(Engine& engine, Closed onClosed) {
    AdsPlugin* ads = AdsPlugin::Instance(engine);
    if (!ads || !ads->IsRewardedVideoAdAvailable(MediationSettings::rewardedVideoId, true)) return false;
    ads->ShowRewardedVideo(MediationSettings::rewardedVideoId,
                           [&engine, onClosed = std::move(onClosed)](const std::string& adUnitId, bool earned) {
                               onClosed(earned);
                               // The facade outlives every scene; look it up again in case it did not.
                               if (AdsPlugin* plugin = AdsPlugin::Instance(engine)) plugin->LoadRewardedVideoAd(adUnitId);
                           });
    return true;
}

} // namespace hr
