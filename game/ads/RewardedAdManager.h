#pragma once
#include "engine/core/Ref.h"
#include "game/ads/AdsContext.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace hr {

/// One rewarded video for one ad unit: load state, reward bookkeeping and the caller's close
/// action. Serves one showing; the facade replaces it afterwards.
class RewardedAdManager : public Tracked {
public:
    /// Runs when the showing ends: the ad unit identifier, and whether the reward was earned.
    using CloseAction = std::function<void(const std::string& adUnitId, bool earned)>;

    /// Creates the service's rewarded ad at once.
    RewardedAdManager(AdsContext& context, std::string adUnitId);
    ~RewardedAdManager() override;

    bool isLoading = false;
    bool isUserShouldBeRewarded = false;
    std::string rewardType;
    double rewardAmount = 0;
    std::string rewardedAdUnitId;
    CloseAction OnRewardedAdClose;

    const std::string& getAdUnitId() const { return rewardedAdUnitId; }
    const std::string& getRewardType() const { return rewardType; }
    double getRewardAmount() const { return rewardAmount; }
    bool IsRewardedVideoAdLoading() const { return isLoading; }
    bool IsRewardedVideoAdLoaded() const;

    void LoadRewardedVideoAd();
    void ShowRewardedVideoAd(CloseAction action);
    /// Detaches the handlers; the service's ad goes with the manager.
    void DestroyRewardedVideoAd() { onDisable(); }

private:
    void onEnable();
    void onDisable();
    void RunCloseAction(bool earned);

    void RewardedOnAdFailedToShow(const AdError& error);
    void RewardedOnUserEarnedReward(const AdReward& reward);
    void RewardedOnAdClosed();

    AdsContext& context_;
    std::shared_ptr<PlatformRewarded> rewarded_;
    std::array<int, 8> handlerIds_{};
    bool handlersAttached_ = false;
};

} // namespace hr
