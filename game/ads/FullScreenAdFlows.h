#pragma once
#include "game/ads/AdsContext.h"
#include "game/ads/AdsTable.h"
#include "game/ads/InterstitialAdManager.h"
#include "game/ads/RewardedAdManager.h"
#include "game/ads/RewardedInterAdManager.h"

#include <memory>
#include <optional>
#include <string>

namespace hr {

/// The facade's interstitial, rewarded and rewarded-interstitial operations: one manager per ad
/// unit, loads on demand, a fallback to any loaded ad of the kind, and the interstitial floor chain.
class FullScreenAdFlows {
public:
    explicit FullScreenAdFlows(AdsContext& context) : context_(context) {}

    void LoadInterstitialAd(const std::string& adUnitId);
    void showInterstitialAd(const std::string& adUnitId, bool isCPAd);
    bool IsInterstitialAdAvailable(const std::string& adUnitId, bool checkAnyInterstitialAdAvailable);
    void DestroyInterstitialAd(const std::string& adUnitId);
    /// The close action the facade gives its interstitials: the shown ad is replaced by a fresh one.
    void onInterstitialAdClose(const std::string& adUnitId);

    void LoadRewardedVideoAd(const std::string& adUnitId);
    bool IsRewardedVideoAdAvailable(const std::string& adUnitId, bool checkAnyRewardedAdAvailable);
    void ShowRewardedVideo(const std::string& adUnitId, RewardedAdManager::CloseAction onRewardedAdCloseAction);
    /// Tries failed rewarded loads again, each after its growing wait; `seconds` is real time.
    void RetryFailedRewardedLoads(double seconds);

    void LoadRewardedInterstitialAd(const std::string& adUnitId);
    void ShowRewardedInterAd(const std::string& rewardedInterAdUnit,
                             RewardedInterAdManager::CloseAction onRewardedInterCloseAction);
    void DestroyRewardedInterAd();
    bool isRewadedInterAdAvailable();
    /// A ready-made rewarded-interstitial close action: drops the used ad and loads the next.
    void onRewardedInterCloseAction(const std::string& adUnitId, const std::optional<AdReward>& reward,
                                    bool isUserEarnedReward);

    const AdsTable<std::string, InterstitialAdManager>& interstitials() const { return _interstitialPluginsDict; }
    const AdsTable<std::string, RewardedAdManager>& rewardedAds() const { return _rewardedPluginsDict; }
    /// The run's single rewarded-interstitial holder, created on first use.
    RewardedInterAdManager& RewardedInter();

private:
    void showAvailableInterstitialAd(InterstitialAdManager::CloseAction onInterstitialAdClose);
    bool IsAnyInterstitialAdAvailable();
    void LoadFLRInterstitialAd(int FLR);
    void onFLRInterstitialFailedToLoad(int FLR);
    void ShowAnyRewardedAdAvailable(const RewardedAdManager::CloseAction& onRewardedAdCloseAction);
    bool IsAnyRewardedAdAvailable();

    InterstitialAdManager::CloseAction CloseAndReplace();
    InterstitialAdManager::FloorFailureAction NextFloor();
    /// A manager taken out of a table may be the one whose event is running: it goes next frame.
    template <class Manager>
    void Retire(std::shared_ptr<Manager> manager) {
        if (manager) context_.queue.Post([manager] {});
    }

    AdsContext& context_;
    AdsTable<std::string, InterstitialAdManager> _interstitialPluginsDict;
    AdsTable<std::string, RewardedAdManager> _rewardedPluginsDict;
    std::unique_ptr<RewardedInterAdManager> rewardedInter_;
};

} // namespace hr
