/*
 * Loads, shows and releases a rewarded interstitial, posting the platform's load and show calls to
 * the context's queue. A load ends in adLoadCallback, which stores the ad and attaches its event
 * handlers; a show stores the caller's action and presents that ad. The reward callback records
 * what was earned, and the dismissal that follows hands it to the action. onDisable has to run
 * while the old ad is still held, so it comes before the pointer is replaced or reset.
 */
#include "game/ads/RewardedInterAdManager.h"

#include "game/ads/DebugLog.h"

namespace hr {
namespace {

std::string line(std::string_view what) { return std::string(RewardedInterAdManager::TAG) + std::string(what); }

} // namespace

RewardedInterAdManager::RewardedInterAdManager(AdsContext& context) : context_(context) {
    DebugLog::Log(line("(): Constt:: AdUnitId-") + rewardedAdUnitId);
}

// The ad's handlers capture a bare this, and a queued show can keep the ad alive longer than the
// manager, so they are detached here.
RewardedInterAdManager::~RewardedInterAdManager() { onDisable(); }

void RewardedInterAdManager::LoadRewardedInterAd(const std::string& adUnitId) {
    // Stored before the early returns, so even a request that starts no load changes the
    // identifier the closing action receives.
    rewardedAdUnitId = adUnitId;
    if (rewardedInterAd) {
        DebugLog::Log(line(" LoadRewardedInterAd(): Already Loaded"));
        return;
    }
    if (isLoading) {
        DebugLog::Log(line(" LoadRewardedInterAd(): RewardedInter Ad is still Loading...."));
        return;
    }
    isLoading = true;
    // The identifier is read when the step runs: a later request in the same frame wins.
    context_.queue.Post([self = Ref<RewardedInterAdManager>(this)] {
        if (!self) return;
        self->context_.platform.loadRewardedInterstitial(
            self->rewardedAdUnitId, CreateConsentAdRequest(),
            [self](std::shared_ptr<PlatformRewardedInterstitial> ad, const AdError* error) {
                if (self) self->adLoadCallback(std::move(ad), error);
            });
    });
    DebugLog::Log(line(" LoadRewardedInterAd(): Loading.....Adunit:- ") + rewardedAdUnitId);
}

void RewardedInterAdManager::adLoadCallback(std::shared_ptr<PlatformRewardedInterstitial> rewardedInter,
                                            const AdError* error) {
    // Cleared on failure too, so that a later request can start a new load.
    isLoading = false;
    isEarnedReward = false;
    if (error) {
        DebugLog::Log(line(" Ad Loaded with error...- ") + error->message);
        return;
    }
    onDisable();
    rewardedInterAd = std::move(rewardedInter);
    onEnable();
    DebugLog::Log(line(" Ad Loaded:- ") + rewardedAdUnitId);
}

void RewardedInterAdManager::ShowRewardedInterAd(const std::string& rewardedInterAdUnitId, CloseAction onEarnedReward) {
    DebugLog::Log(line(" ShowRewardedInterAD():- ") + rewardedInterAdUnitId);
    // With no ad held the call becomes a load request: the action is neither stored nor run.
    if (!rewardedInterAd) {
        LoadRewardedInterAd(rewardedInterAdUnitId);
        return;
    }
    OnUserEarnedReward = std::move(onEarnedReward);
    // The step holds its own share of the ad, so a DestroyRewardedInterAd that comes first cannot
    // leave it with a dangling pointer.
    context_.queue.Post([self = Ref<RewardedInterAdManager>(this), ad = rewardedInterAd] {
        ad->show([self](const AdReward& reward) {
            if (self) self->RewardedOnUserEarnedReward(reward);
        });
    });
}

void RewardedInterAdManager::DestroyRewardedInterAd() {
    // With nothing held, a load in progress keeps its isLoading flag and still delivers its ad.
    if (!rewardedInterAd) return;
    onDisable();
    isLoading = false;
    isEarnedReward = false;
    OnUserEarnedReward = nullptr;
    rewardedInterAd.reset();
}

void RewardedInterAdManager::onEnable() {
    if (handlersAttached_ || !rewardedInterAd) return;
    PlatformRewardedInterstitial& ad = *rewardedInterAd;
    ad.failedToPresent.add(*this, [this](const AdError& error) { RewardedOnAdFailedToShow(error); });
    ad.presented.add(*this, [] {
        DebugLog::Log(line(" RewardedOnAdOpening(): Callback"));
        MediationSettings::shouldShowOpenAd = false;
    });
    ad.paid.add(*this, [](const AdRevenue&) { DebugLog::Log(line(" RewardedOnPaidEvent(): Callback")); });
    ad.dismissed.add(*this, [this] { RewardedOnAdClosed(); });
    ad.impressionRecorded.add(*this, [] {
        DebugLog::Log(line(" RewardedAdOnRecordImpression(): Callback"));
        MediationSettings::shouldShowOpenAd = false;
    });
    handlersAttached_ = true;
}

void RewardedInterAdManager::onDisable() {
    if (!handlersAttached_ || !rewardedInterAd) return;
    PlatformRewardedInterstitial& ad = *rewardedInterAd;
    ad.failedToPresent.removeAllOf(*this);
    ad.presented.removeAllOf(*this);
    ad.paid.removeAllOf(*this);
    ad.dismissed.removeAllOf(*this);
    ad.impressionRecorded.removeAllOf(*this);
    handlersAttached_ = false;
}

void RewardedInterAdManager::RewardedOnAdFailedToShow(const AdError& error) {
    DebugLog::Log(line(" RewardedOnAdFailedToShow(): Callback MSG - ") + error.message);
    isLoading = false;
    isEarnedReward = false;
    if (!OnUserEarnedReward) return;
    // The action may drop the held ad and ask for the next one, which changes both members.
    CloseAction action = OnUserEarnedReward;
    const std::string adUnitId = rewardedAdUnitId;
    // No reward is passed, even when interReward still holds one from an earlier showing.
    action(adUnitId, std::nullopt, false);
}

void RewardedInterAdManager::RewardedOnAdClosed() {
    DebugLog::Log(line(" RewardedOnAdClosed: Callback"));
    if (OnUserEarnedReward) {
        CloseAction action = OnUserEarnedReward;
        const std::string adUnitId = rewardedAdUnitId;
        const std::optional<AdReward> reward = interReward;
        action(adUnitId, reward, isEarnedReward);
    }
    // Cleared after the action has received it, ready for the next showing. interReward stays: if
    // one showing earns 50 and the next is closed early, the second action gets that 50 with
    // earned false.
    isEarnedReward = false;
    MediationSettings::shouldShowOpenAd = false;
}

void RewardedInterAdManager::RewardedOnUserEarnedReward(const AdReward& reward) {
    interReward = reward;
    DebugLog::Log(line(" RewardedOnUserEarnedReward(): Type_") + reward.type);
    DebugLog::Log(line(" RewardedOnUserEarnedReward: Amount_") + fmt::format("{}", reward.amount));
    isEarnedReward = true;
}

} // namespace hr
