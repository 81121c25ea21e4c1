#pragma once
#include "engine/core/Component.h"

namespace hr {

class AdsPlugin;

/// What scene buttons and panel events call for ads: each operation names one placement, banner
/// action or rewarded-video step and forwards it to the ad facade, when there is one.
class AdsManager : public Component {
public:
    int InventoryInterstitialRepeatInterval = 3;

    void ShowMainMenuInterstitialAd();
    void ShowSelectionInterstitialAd();
    void ShowSuccessInterstitialAd();
    void ShowFailInterstitialAd();
    void ShowPauseInterstial();
    void ShowExitInterstitial();
    void ShowInventoryInterstitial();
    /// Counts the request in the settings store, then shows the cross-promotion ad only if it is loaded.
    void ShowCrossPromotionInterstitialAd();
    void ShowTopBanner();
    void ShowRectBanner();
    void HideBanner();
    void LoadRewardedVideo();
    bool isRewardedAvailAble();
    /// Bound in scenes but empty: the panels that grant rewards show their videos themselves.
    void ShowRewardedVideo() {}
    /// Starts the analytics service, with a warning line naming the service and the platform.
    void InitiateAnalytics();

private:
    AdsPlugin* Facade();
    void ShowInterstitial(const std::string& adUnitId);
};

} // namespace hr
