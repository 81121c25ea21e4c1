#pragma once
#include "engine/core/Ref.h"
#include "game/ads/AdsContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hr {

/// The holder of at most one rewarded interstitial, which the service hands over through a load
/// completion. One per run, owned by the facade.
class RewardedInterAdManager : public Tracked {
public:
    /// Runs when the showing ends: the identifier of the last load request, the last earned reward
    /// (none before the first), and whether this showing earned it.
    using CloseAction =
        std::function<void(const std::string& adUnitId, const std::optional<AdReward>& reward, bool earned)>;

    static constexpr const char* TAG = "RewardedInterAdManager";

    explicit RewardedInterAdManager(AdsContext& context);
    ~RewardedInterAdManager() override;

    bool isLoading = false;
    bool isEarnedReward = false;
    std::optional<AdReward> interReward;
    std::string rewardedAdUnitId;
    CloseAction OnUserEarnedReward;
    std::shared_ptr<PlatformRewardedInterstitial> rewardedInterAd;

    const std::string& getAdUnitId() const { return rewardedAdUnitId; }
    std::string getRewardType() const { return interReward ? interReward->type : std::string(); }
    double getRewardAmount() const { return interReward ? interReward->amount : 0; }
    bool IsRewardedInterAdLoading() const { return isLoading; }
    bool IsRewardedInterAdLoaded() const { return rewardedInterAd != nullptr; }

    void LoadRewardedInterAd(const std::string& adUnitId);
    void ShowRewardedInterAd(const std::string& rewardedInterAdUnitId, CloseAction onEarnedReward);
    void DestroyRewardedInterAd();

private:
    void adLoadCallback(std::shared_ptr<PlatformRewardedInterstitial> rewardedInter, const AdError* error);
    void onEnable();
    void onDisable();

    void RewardedOnAdFailedToShow(const AdError& error);
    void RewardedOnAdClosed();
    void RewardedOnUserEarnedReward(const AdReward& reward);

    AdsContext& context_;
    bool handlersAttached_ = false;
};

} // namespace hr
