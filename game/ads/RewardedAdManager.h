#pragma once
#include "engine/core/Ref.h"
#include "game/ads/AdsContext.h"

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

    /// Asked to show and not yet closed or failed to show.
    bool IsRewardedVideoAdShowing() const { return showing_; }

    void LoadRewardedVideoAd();
    /// Ignored while this ad is already showing, so the playing video's close reaches its caller once.
    void ShowRewardedVideoAd(CloseAction action);
    /// Loads again once the wait after a failed load is over; the wait doubles with each failure.
    void RetryLoadIfDue(double seconds);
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
    bool handlersAttached_ = false;
    bool showing_ = false;
    // After a failed load: the wait before the next try, and when the current wait ends (negative: none).
    bool loadFailed_ = false;
    double retryDelay_;
    double retryAt_ = -1;
};

} // namespace hr
