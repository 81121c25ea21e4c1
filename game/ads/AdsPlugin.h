#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdsContext.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/BannerAdFlows.h"
#include "game/ads/FullScreenAdFlows.h"
#include "game/ads/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <string>

namespace hr {

class Engine;
class Node;

/// The ad plugin's facade and the game's only way to ads: it lives for the whole run, owns one
/// manager per loaded ad, initialises the ads service and hides and re-shows ads around pauses.
class AdsPlugin : public Component {
public:
    /// The shared facade: the recorded one, else the first in the loaded scenes (then kept across
    /// scene loads); null when there is none.
    static AdsPlugin* Instance(Engine& engine);

    // Set on the scene object.
    int lastSimpleBNFLR = 0;
    int lastRectFLR = 0;
    std::function<void(const AdsStartStatus&)> onSDKInitAction;
    std::string pluginVersion = "v2.1.3";
    /// Shown behind an app-open ad while it is presented.
    Ref<Node> LoadingScreen;

    /// Passes consent to the ads service and starts it; loads the first ads when it has started.
    void InitiliazePlugin(bool userConsent);

    // Banners.
    void LoadAdaptiveBannereAd(const std::string& adUnit, AdPosition position);
    void LoadRectangleAd(const std::string& adUnit, AdPosition position);
    void LoadSmartBannerAd(const std::string& adUnit, AdPosition position);
    void LoadSmallBannerAd(const std::string& adUnit, AdPosition position);
    void HideBannerAd(AdSize adSize);
    void HideAllBannerAds();
    void DestroyBannerAd(AdSize adUnitSize);
    float GetBannerHeight(const std::string& adUnitId);
    float GetBannerWidth(const std::string& adUnitId);
    void HideCurrentBanner();
    BannerAdManager* currentBanner() { return Banners().currentBanner(); }

    // Interstitials.
    void LoadInterstitialAd(const std::string& adUnitId);
    void showInterstitialAd(const std::string& adUnitId, bool isCPAd);
    bool IsInterstitialAdAvailable(const std::string& adUnitId, bool checkAnyInterstitialAdAvailable);
    void DestroyInterstitialAd(const std::string& adUnitId);

    // Rewarded videos and the rewarded interstitial.
    void LoadRewardedVideoAd(const std::string& adUnitId);
    bool IsRewardedVideoAdAvailable(const std::string& adUnitId, bool checkAnyRewardedAdAvailable);
    void ShowRewardedVideo(const std::string& adUnitId, RewardedAdManager::CloseAction onRewardedAdCloseAction);
    void LoadRewardedInterstitialAd(const std::string& adUnitId);
    void ShowRewardedInterAd(const std::string& rewardedInterAdUnit,
                             RewardedInterAdManager::CloseAction onRewardedInterCloseAction);
    void DestroyRewardedInterAd();
    bool isRewadedInterAdAvailable();

    /// The run's app-open manager, created on first use.
    AppOpenAdManager& AppOpenAds();
    FullScreenAdFlows& FullScreen();
    BannerAdFlows& Banners();

    void onCreated() override;
    void onFrame() override;
    void onAppPaused(bool paused) override;

private:
    inline static Ref<AdsPlugin> _instance;

    AdsContext& Context();
    void HandlePluginInitCompleteAction(const AdsStartStatus& initstatus);
    void ApplyRemoveAdsPref();
    static void LogAdapterStates(const AdsStartStatus& initstatus);
    void HideCurrentBannerAtOnce();
    void ShowCurrentBannerOrOpenAd();

    std::shared_ptr<AdsPlatform> platform_;
    bool ownsPlatform_ = false; // no ads service was running: a silent one of our own, pumped here
    std::unique_ptr<MainThreadQueue> queue_;
    std::unique_ptr<AdsContext> context_;
    std::unique_ptr<FullScreenAdFlows> fullScreen_;
    std::unique_ptr<BannerAdFlows> banners_;
    std::unique_ptr<AppOpenAdManager> appOpen_;
};

} // namespace hr
