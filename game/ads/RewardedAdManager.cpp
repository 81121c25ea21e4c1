/*
 * Runs one rewarded video through load, show, reward and close, and times the next try after a
 * failed load. Loads and shows are posted to the main-thread queue; platform events then update
 * the flags. A reward is noted when its event arrives and handed to the caller's action at close.
 * A failed load just sets a flag, and RetryLoadIfDue, which has to be called repeatedly with a
 * running time, does the waiting and reloading.
 */
#include "game/ads/RewardedAdManager.h"

#include "game/ads/DebugLog.h"

#include <algorithm>

namespace hr {
namespace {

// A failed load is tried again after 2 s, then 4 s, 8 s ... up to a minute between tries.
constexpr double kFirstRetrySeconds = 2;
constexpr double kLongestRetrySeconds = 60;

} // namespace

RewardedAdManager::RewardedAdManager(AdsContext& context, std::string adUnitId)
    : rewardedAdUnitId(std::move(adUnitId)), context_(context),
      rewarded_(context.platform.createRewarded(rewardedAdUnitId)), retryDelay_(kFirstRetrySeconds) {
    onEnable();
    DebugLog::Log("RewardedAdManager: Constt:: AdUnitId-" + rewardedAdUnitId);
}

// The handlers capture `this`, and a queued step may still own the platform ad after the manager
// is gone.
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
    // Set when the load is asked for, not when the step runs, so a second request in the same
    // frame is refused.
    isLoading = true;
    context_.queue.Post([ad = rewarded_, request = CreateConsentAdRequest()] { ad->load(request); });
    DebugLog::Log("RewardedAdManager: LoadRewardedVideoAd(): Loading.....");
}

void RewardedAdManager::ShowRewardedVideoAd(CloseAction action) {
    DebugLog::Log("RewardedAdManager: ShowRewardedVideoAD()");
    if (showing_) {
        DebugLog::Log("RewardedAdManager: ShowRewardedVideoAD(): already showing; the request is ignored");
        return;
    }
    // Set on request, before the ad opens, so a second call cannot replace the first caller's
    // action while the show is still queued.
    showing_ = true;
    OnRewardedAdClose = std::move(action);
    context_.queue.Post([ad = rewarded_] { ad->show(); });
}

// Meant for polling: the wait starts at the first call after the failure, not at the failure
// itself. With a delay of 2 and a first call at 10, retryAt_ becomes 12; calls before 12 return,
// and the one at or after 12 loads.
void RewardedAdManager::RetryLoadIfDue(double seconds) {
    if (!loadFailed_ || isLoading || IsRewardedVideoAdLoaded()) return;
    if (retryAt_ < 0) retryAt_ = seconds + retryDelay_;
    if (seconds < retryAt_) return;
    DebugLog::Log(fmt::format("RewardedAdManager: retrying the load after {0} s", retryDelay_));
    // The next wait is set before this try's outcome is known: 2, 4, 8, 16, 32, then 60, since 64
    // is capped. A successful load puts it back to 2.
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetrySeconds);
    retryAt_ = -1;
    // Cleared before the load, so that a new failure event can set it again and start the longer
    // wait.
    loadFailed_ = false;
    LoadRewardedVideoAd();
}

void RewardedAdManager::onEnable() {
    if (handlersAttached_) return;
    PlatformRewarded& ad = *rewarded_;
    ad.loaded.add(*this, [this] {
        DebugLog::Log("RewardedAdManager: RewardedOnAdLoaded(): Callback");
        isLoading = false;
        retryDelay_ = kFirstRetrySeconds;
    });
    ad.failedToLoad.add(*this, [this](const AdError&) {
        DebugLog::Log("RewardedAdManager: RewardedOnAdFailedToLoad(): Callback");
        isLoading = false;
        isUserShouldBeRewarded = false;
        // No reload happens inside the event; the next due RetryLoadIfDue call picks the flag up.
        loadFailed_ = true;
    });
    ad.failedToShow.add(*this, [this](const AdError& error) { RewardedOnAdFailedToShow(error); });
    ad.opening.add(*this, [] {
        DebugLog::Log("RewardedAdManager: RewardedOnAdOpening(): Callback");
        MediationSettings::shouldShowOpenAd = false;
    });
    ad.paid.add(*this, [](const AdRevenue&) { DebugLog::Log("RewardedAdManager: RewardedOnPaidEvent(): Callback"); });
    ad.earnedReward.add(*this, [this](const AdReward& reward) { RewardedOnUserEarnedReward(reward); });
    ad.closed.add(*this, [this] { RewardedOnAdClosed(); });
    ad.impressionRecorded.add(*this, [] {
        DebugLog::Log("RewardedAdManager: RewardedOnRecordImpression(): Callback");
        MediationSettings::shouldShowOpenAd = false;
    });
    handlersAttached_ = true;
}

void RewardedAdManager::onDisable() {
    if (!handlersAttached_) return;
    PlatformRewarded& ad = *rewarded_;
    ad.loaded.removeAllOf(*this);
    ad.failedToLoad.removeAllOf(*this);
    ad.failedToShow.removeAllOf(*this);
    ad.opening.removeAllOf(*this);
    ad.paid.removeAllOf(*this);
    ad.earnedReward.removeAllOf(*this);
    ad.closed.removeAllOf(*this);
    ad.impressionRecorded.removeAllOf(*this);
    handlersAttached_ = false;
}

// The caller's action usually asks for the next video, which takes this manager out of the facade's
// table; the facade keeps it alive until the next frame, and the action runs from a copy.
void RewardedAdManager::RunCloseAction(bool earned) {
    if (!OnRewardedAdClose) return;
    CloseAction action = OnRewardedAdClose;
    // The action takes the identifier by reference, so it is given a local copy instead of the
    // member.
    const std::string adUnitId = rewardedAdUnitId;
    action(adUnitId, earned);
}

void RewardedAdManager::RewardedOnAdFailedToShow(const AdError& error) {
    DebugLog::Log("RewardedAdManager: RewardedOnAdFailedToShow(): Callback MSG - " + error.message);
    isLoading = false;
    isUserShouldBeRewarded = false;
    showing_ = false;
    // Reports false even if a reward was noted earlier, since that flag has just been dropped.
    RunCloseAction(false);
}

void RewardedAdManager::RewardedOnUserEarnedReward(const AdReward& reward) {
    rewardType = reward.type;
    rewardAmount = reward.amount;
    DebugLog::Log("RewardedAdManager: RewardedOnUserEarnedReward(): Type_" + reward.type);
    DebugLog::Log(fmt::format("RewardedAdManager: RewardedOnUserEarnedReward: Amount_{0}", reward.amount));
    // The caller hears of the reward through the close action, so this event has to come before
    // the close for it to count.
    isUserShouldBeRewarded = true;
}

void RewardedAdManager::RewardedOnAdClosed() {
    DebugLog::Log("RewardedAdManager: RewardedOnAdClosed: Callback");
    showing_ = false; // before the action, which usually asks for the next video
    RunCloseAction(isUserShouldBeRewarded);
    // Reset after the action has received the value, so one reward is not reported for a later
    // showing. This write needs the manager to outlive the action.
    isUserShouldBeRewarded = false;
    MediationSettings::shouldShowOpenAd = false;
}

} // namespace hr
