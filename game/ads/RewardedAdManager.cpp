#include "game/ads/RewardedAdManager.h"

#include "game/ads/DebugLog.h"

namespace hr {

RewardedAdManager::RewardedAdManager(AdsContext& context, std::string adUnitId)
    : rewardedAdUnitId(std::move(adUnitId)), context_(context),
      rewarded_(context.platform.createRewarded(rewardedAdUnitId)) {
    onEnable();
    DebugLog::Log("RewardedAdManager: Constt:: AdUnitId-" + rewardedAdUnitId);
}

RewardedAdManager::~RewardedAdManager() { onDisable(); }

bool RewardedAdManager::IsRewardedVideoAdLoaded() const { return rewarded_->isLoaded(); }

void RewardedAdManager::LoadRewardedVideoAd() {
    if (IsRewardedVideoAdLoaded()) {
        DebugLog::Log("RewardedAdManager: LoadRewardedVideoAd(): Already Loaded");
        return;
    }
    if (isLoading) {
        DebugLog::Log("RewardedAdManager: LoadRewardedVideoAd(): RewardedVideo Ad is still Loading....");
        return;
    }
    isLoading = true;
    context_.queue.Post([ad = rewarded_, request = CreateConsentAdRequest()] { ad->load(request); });
    DebugLog::Log("RewardedAdManager: LoadRewardedVideoAd(): Loading.....");
}

void RewardedAdManager::ShowRewardedVideoAd(CloseAction action) {
    DebugLog::Log("RewardedAdManager: ShowRewardedVideoAD()");
    OnRewardedAdClose = std::move(action);
    context_.queue.Post([ad = rewarded_] { ad->show(); });
}

void RewardedAdManager::onEnable() {
    if (handlersAttached_) return;
    PlatformRewarded& ad = *rewarded_;
    handlerIds_ = {
        ad.loaded.add([this] {
            DebugLog::Log("RewardedAdManager: RewardedOnAdLoaded(): Callback");
            isLoading = false;
        }),
        ad.failedToLoad.add([this](const AdError&) {
            DebugLog::Log("RewardedAdManager: RewardedOnAdFailedToLoad(): Callback");
            isLoading = false;
            isUserShouldBeRewarded = false;
        }),
        ad.failedToShow.add([this](const AdError& error) { RewardedOnAdFailedToShow(error); }),
        ad.opening.add([] {
            DebugLog::Log("RewardedAdManager: RewardedOnAdOpening(): Callback");
            MediationSettings::shouldShowOpenAd = false;
        }),
        ad.paid.add([](const AdRevenue&) { DebugLog::Log("RewardedAdManager: RewardedOnPaidEvent(): Callback"); }),
        ad.earnedReward.add([this](const AdReward& reward) { RewardedOnUserEarnedReward(reward); }),
        ad.closed.add([this] { RewardedOnAdClosed(); }),
        ad.impressionRecorded.add([] {
            DebugLog::Log("RewardedAdManager: RewardedOnRecordImpression(): Callback");
            MediationSettings::shouldShowOpenAd = false;
        }),
    };
    handlersAttached_ = true;
}

void RewardedAdManager::onDisable() {
    if (!handlersAttached_) return;
    PlatformRewarded& ad = *rewarded_;
    ad.loaded.remove(handlerIds_[0]);
    ad.failedToLoad.remove(handlerIds_[1]);
    ad.failedToShow.remove(handlerIds_[2]);
    ad.opening.remove(handlerIds_[3]);
    ad.paid.remove(handlerIds_[4]);
    ad.earnedReward.remove(handlerIds_[5]);
    ad.closed.remove(handlerIds_[6]);
    ad.impressionRecorded.remove(handlerIds_[7]);
    handlersAttached_ = false;
}

// The caller's action usually asks for the next video, which takes this manager out of the facade's
// table; the facade keeps it alive until the next frame, and the action runs from a copy.
void RewardedAdManager::RunCloseAction(bool earned) {
    if (!OnRewardedAdClose) return;
    CloseAction action = OnRewardedAdClose;
    const std::string adUnitId = rewardedAdUnitId;
    action(adUnitId, earned);
}

void RewardedAdManager::RewardedOnAdFailedToShow(const AdError& error) {
    DebugLog::Log("RewardedAdManager: RewardedOnAdFailedToShow(): Callback MSG - " + error.message);
    isLoading = false;
    isUserShouldBeRewarded = false;
    RunCloseAction(false);
}

void RewardedAdManager::RewardedOnUserEarnedReward(const AdReward& reward) {
    rewardType = reward.type;
    rewardAmount = reward.amount;
    DebugLog::Log("RewardedAdManager: RewardedOnUserEarnedReward(): Type_" + reward.type);
    DebugLog::Log(fmt::format("RewardedAdManager: RewardedOnUserEarnedReward: Amount_{0}", reward.amount));
    isUserShouldBeRewarded = true;
}

void RewardedAdManager::RewardedOnAdClosed() {
    DebugLog::Log("RewardedAdManager: RewardedOnAdClosed: Callback");
    RunCloseAction(isUserShouldBeRewarded);
    isUserShouldBeRewarded = false;
    MediationSettings::shouldShowOpenAd = false;
}

} // namespace hr
