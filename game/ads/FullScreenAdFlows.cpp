/*
 * Chooses which full-screen ad to load, show or replace for interstitials, rewarded videos and
 * rewarded interstitials. The first two kinds keep one manager per ad unit in a table, while the
 * third shares a single manager built on first use. A show tries the requested unit, starts a load
 * if that is needed, and may fall back to another loaded ad of the same kind. Close actions and
 * floor failures come back into this class, where a closed ad is destroyed and requested afresh
 * and a failed floor passes to the next index.
 */
#include "game/ads/FullScreenAdFlows.h"

#include "game/ads/DebugLog.h"

namespace hr {
namespace {

// Guards the interstitial loads, shows, destroys and single-unit checks. The rewarded methods
// below do not consult it, so hiding ads leaves them working.
bool interstitialsStopped() { return !MediationSettings::adsPluginInitialized || MediationSettings::hideAds; }

// A floor index outside the list ends the chain.
bool outsideFloorList(int FLR, const std::vector<std::string>& ids) {
    return FLR < 0 || static_cast<std::size_t>(FLR) >= ids.size();
}

// Predicates for FindFirst, which the fallback searches use to pick a loaded ad whatever its ad
// unit.
bool isLoadedInterstitial(const InterstitialAdManager& ad) { return ad.IsInterstitialAdLoaded(); }
bool isLoadedRewarded(const RewardedAdManager& ad) { return ad.IsRewardedVideoAdLoaded(); }

} // namespace

InterstitialAdManager::CloseAction FullScreenAdFlows::CloseAndReplace() {
    // The action receives an ad unit and hands it to onInterstitialAdClose. It captures this
    // object, which therefore has to outlive an ad that is on screen.
    return [this](const std::string& adUnitId) { onInterstitialAdClose(adUnitId); };
}

InterstitialAdManager::FloorFailureAction FullScreenAdFlows::NextFloor() {
    return [this](int FLR) { onFLRInterstitialFailedToLoad(FLR); };
}

void FullScreenAdFlows::LoadInterstitialAd(const std::string& adUnitId) {
    if (interstitialsStopped()) return;
    // In floor mode the requested id is set aside and the chain starts at index 0. The one exempt
    // id keeps its own load, so it can still be requested by name.
    if (MediationSettings::flrModeEnabled_Interstitial && adUnitId != MediationSettings::interstitialId_StaticCP1) {
        LoadFLRInterstitialAd(0);
        return;
    }
    if (InterstitialAdManager* existing = _interstitialPluginsDict.Find(adUnitId)) {
        DebugLog::Log(fmt::format("AdsPlugin: LoadInterstitialAd(): isLoading {0} ", DebugLog::Flag(existing->isLoading)));
        DebugLog::Log(fmt::format("AdsPlugin: LoadInterstitialAd(): isLoaded {0}",
                                  DebugLog::Flag(existing->IsInterstitialAdLoaded())));
        // The manager already in the table is asked to load again instead of being replaced, so
        // the table keeps one entry per ad unit.
        existing->LoadInterstitialAd();
        return;
    }
    DebugLog::Log("AdsPlugin: LoadInterstitialAd(): with AdUnit: " + adUnitId);
    auto created = std::make_shared<InterstitialAdManager>(context_, adUnitId);
    created->LoadInterstitialAd();
    _interstitialPluginsDict.Add(adUnitId, std::move(created));
}

void FullScreenAdFlows::showInterstitialAd(const std::string& adUnitId, bool isCPAd) {
    if (interstitialsStopped()) return;
    DebugLog::Log("AdsPlugin: showInterstitialAd(): " + adUnitId);
    // Floor mode does not look up the requested unit: it shows the first loaded interstitial in
    // the table and starts no load when there is none.
    if (MediationSettings::flrModeEnabled_Interstitial && !isCPAd) {
        showAvailableInterstitialAd(nullptr);
        return;
    }
    InterstitialAdManager* requested = _interstitialPluginsDict.Find(adUnitId);
    if (requested && requested->IsInterstitialAdLoaded()) {
        DebugLog::Log("AdsPlugin: showInterstitialAd(): ....Showing Interstitial Ad....- " + requested->getAdUnitId());
        requested->ShowInterstitialAd(CloseAndReplace());
        return;
    }
    // A unit that is already loading is not requested again; one that is missing or idle gets a
    // load. Either way the requested ad cannot show now, so control goes on to the fallback.
    if (requested && requested->isLoading) {
        DebugLog::Log("AdsPlugin: showInterstitialAd(): ....Interstitial Ad still Loading....- " + requested->getAdUnitId());
    } else {
        LoadInterstitialAd(adUnitId);
    }
    // The cross-promotion placement shows only its own ad.
    if (isCPAd) return;
    // The fallback may show a different ad unit, and the close action works with the id it is
    // given, not with the one requested here.
    showAvailableInterstitialAd(CloseAndReplace());
}

void FullScreenAdFlows::showAvailableInterstitialAd(InterstitialAdManager::CloseAction onInterstitialAdClose) {
    DebugLog::Log("AdsPlugin: showAvailableInterstitialAd(): ");
    InterstitialAdManager* loaded = _interstitialPluginsDict.FindFirst(isLoadedInterstitial);
    // With nothing loaded the call ends quietly and the close action is dropped without being run.
    if (!loaded) return;
    DebugLog::Log("AdsPlugin: showAvailableInterstitialAd(): .... Showing Any Loaded Interstitial Ad....- " +
                  loaded->getAdUnitId());
    loaded->ShowInterstitialAd(std::move(onInterstitialAdClose));
}

bool FullScreenAdFlows::IsAnyInterstitialAdAvailable() {
    DebugLog::Log("AdsPlugin: IsAnyInterstitialAdAvailable(): ");
    InterstitialAdManager* loaded = _interstitialPluginsDict.FindFirst(isLoadedInterstitial);
    if (!loaded) return false;
    DebugLog::Log("AdsPlugin: IsAnyInterstitialAdAvailable(): .... Interstitial Ad available for....- " +
                  loaded->getAdUnitId());
    return true;
}

// This check can also start work: a unit that is neither loaded nor loading is requested on the
// way. For example, with an unknown id, the flag set and another interstitial loaded, it starts a
// load and still returns true.
bool FullScreenAdFlows::IsInterstitialAdAvailable(const std::string& adUnitId, bool checkAnyInterstitialAdAvailable) {
    if (interstitialsStopped()) return false;
    DebugLog::Log(fmt::format("AdsPlugin: IsInterstitialAdAvailable(): - {0} .... CheckAnyAvailable: - {1}", adUnitId,
                              DebugLog::Flag(checkAnyInterstitialAdAvailable)));
    if (InterstitialAdManager* existing = _interstitialPluginsDict.Find(adUnitId)) {
        if (existing->IsInterstitialAdLoaded()) return true;
        if (existing->isLoading) {
            DebugLog::Log("AdsPlugin: IsInterstitialAdAvailable(): ....Interstitial Ad still Loading.... " +
                          existing->getAdUnitId());
            // The unit is on its way, so no new load is started; only another loaded ad can make
            // the answer true.
            return checkAnyInterstitialAdAvailable && IsAnyInterstitialAdAvailable();
        }
        DebugLog::Log("AdsPlugin: IsInterstitialAvailable_Interstitial is NULL...- " + adUnitId);
    }
    LoadInterstitialAd(adUnitId);
    return checkAnyInterstitialAdAvailable && IsAnyInterstitialAdAvailable();
}

void FullScreenAdFlows::DestroyInterstitialAd(const std::string& adUnitId) {
    if (interstitialsStopped()) return;
    InterstitialAdManager* existing = _interstitialPluginsDict.Find(adUnitId);
    if (!existing) return;
    DebugLog::Log("AdsPlugin: destroyInterstitialAd: Interstitial- " + adUnitId);
    existing->DestroyInterstitialAd();
    // The manager is handed to Retire instead of simply being dropped, since this can be reached
    // from that same manager's close action.
    Retire(_interstitialPluginsDict.Remove(adUnitId));
}

void FullScreenAdFlows::onInterstitialAdClose(const std::string& adUnitId) {
    DebugLog::Log("AdsPlugin: onInterstitialAdCloseAction======Destroying and Reloading Starts for:- " + adUnitId);
    // Destroying first empties the table entry, so the load below builds a new manager instead of
    // reusing the one just closed. In floor mode that load starts the chain again from index 0,
    // except for the exempt id.
    DestroyInterstitialAd(adUnitId);
    LoadInterstitialAd(adUnitId);
}

void FullScreenAdFlows::LoadFLRInterstitialAd(int FLR) {
    if (interstitialsStopped()) return;
    const std::vector<std::string>& ids = MediationSettings::flr_InterstitialIds;
    // This is where a chain ends: running past the last id returns without a load, and a later
    // LoadInterstitialAd in floor mode begins again at 0.
    if (outsideFloorList(FLR, ids)) return;
    const std::string adUnitId = ids[static_cast<std::size_t>(FLR)];
    if (InterstitialAdManager* existing = _interstitialPluginsDict.Find(adUnitId)) {
        DebugLog::Log(fmt::format("AdsPlugin: LoadFLRInterstitialAd(): isLoading {0}", DebugLog::Flag(existing->isLoading)));
        DebugLog::Log(fmt::format("AdsPlugin: LoadFLRInterstitialAd(): isLoaded {0}",
                                  DebugLog::Flag(existing->IsInterstitialAdLoaded())));
        // The floor index goes along with the load so that a failure reports which step failed,
        // and NextFloor can continue from there.
        existing->LoadInterstitialAd(FLR, NextFloor());
        return;
    }
    DebugLog::Log("AdsPlugin: LoadFLRInterstitialAd(): with AdUnit: " + adUnitId);
    auto created = std::make_shared<InterstitialAdManager>(context_, adUnitId);
    created->LoadInterstitialAd(FLR, NextFloor());
    _interstitialPluginsDict.Add(adUnitId, std::move(created));
}

void FullScreenAdFlows::onFLRInterstitialFailedToLoad(int FLR) {
    DebugLog::Log(fmt::format("AdsPlugin: onFLRInterstitialFailedToLoad(): with AdUnit: {0}", FLR));
    DebugLog::Log(fmt::format("AdsPlugin: onFLRInterstitialFailedToLoad(): with AdUnit: {0}", FLR + 1));
    // With three ids, a failure at 0 tries 1 and a failure at 2 asks for 3, which
    // LoadFLRInterstitialAd rejects.
    LoadFLRInterstitialAd(FLR + 1);
}

void FullScreenAdFlows::LoadRewardedVideoAd(const std::string& adUnitId) {
    DebugLog::Log("AdsPlugin: LoadRewardedAd(): CalledForAdUnit- " + adUnitId);
    if (RewardedAdManager* existing = _rewardedPluginsDict.Find(adUnitId)) {
        DebugLog::Log(fmt::format("AdsPlugin: LoadRewardedAd(): isLoading - {0}", DebugLog::Flag(existing->isLoading)));
        DebugLog::Log(fmt::format("AdsPlugin: LoadRewardedAd(): isLoaded - {0}",
                                  DebugLog::Flag(existing->IsRewardedVideoAdLoaded())));
        // A video on screen keeps its manager: its close action still has to arrive.
        if (existing->IsRewardedVideoAdLoaded() || existing->isLoading || existing->IsRewardedVideoAdShowing()) return;
        // Only a manager that is neither loaded, loading nor showing gets here, for instance after
        // a failed load. It is taken out of the table before a new one is added under the same id.
        existing->DestroyRewardedVideoAd();
        DebugLog::Log("AdsPlugin: LoadRewardedAd(): Destroying previous Rewarded Ad with AdUnit:- " + adUnitId);
        Retire(_rewardedPluginsDict.Remove(adUnitId));
    }
    DebugLog::Log("AdsPlugin: LoadRewardedAd(): with AdUnit:- " + adUnitId);
    auto created = std::make_shared<RewardedAdManager>(context_, adUnitId);
    created->LoadRewardedVideoAd();
    _rewardedPluginsDict.Add(adUnitId, std::move(created));
}

bool FullScreenAdFlows::IsRewardedVideoAdAvailable(const std::string& adUnitId, bool checkAnyRewardedAdAvailable) {
    // A known ad unit answers for itself alone. Only an unknown one starts a load and, when the
    // flag is set, lets another loaded video count.
    if (RewardedAdManager* existing = _rewardedPluginsDict.Find(adUnitId)) return existing->IsRewardedVideoAdLoaded();
    LoadRewardedVideoAd(adUnitId);
    return checkAnyRewardedAdAvailable && IsAnyRewardedAdAvailable();
}

void FullScreenAdFlows::ShowRewardedVideo(const std::string& adUnitId,
                                          RewardedAdManager::CloseAction onRewardedAdCloseAction) {
    DebugLog::Log("AdsPlugin: ShowRewardedAd(): Show Called For AdUnit- " + adUnitId);
    if (RewardedAdManager* existing = _rewardedPluginsDict.Find(adUnitId)) {
        DebugLog::Log("AdsPlugin: ShowRewardedAd(): Showing Ad For AdUnit- " + adUnitId);
        if (existing->IsRewardedVideoAdLoaded()) {
            // The action is moved only on this path, which returns at once, so the fallback at the
            // end still has it intact.
            existing->ShowRewardedVideoAd(std::move(onRewardedAdCloseAction));
            return;
        }
        // A loading ad does not return here. LoadRewardedVideoAd leaves a loading manager alone,
        // so the call below adds no second request and the search for another loaded video still
        // runs.
        if (existing->isLoading) {
            DebugLog::Log("AdsPlugin: ShowRewardedAd(): ...Rewarded Ad Still Loading... AdUnit- " + adUnitId);
        }
        DebugLog::Log("AdsPlugin: ShowRewardedAd(): ....Existing Rewarded Ad is NULL...- " + adUnitId);
    }
    DebugLog::Log("AdsPlugin: ShowRewardedAd(): ....Loading New RewardedAd Instance....- " + adUnitId);
    // This may retire the manager found above, so that pointer must not be used after this call.
    LoadRewardedVideoAd(adUnitId);
    ShowAnyRewardedAdAvailable(onRewardedAdCloseAction);
}

void FullScreenAdFlows::ShowAnyRewardedAdAvailable(const RewardedAdManager::CloseAction& onRewardedAdCloseAction) {
    RewardedAdManager* loaded = _rewardedPluginsDict.FindFirst(isLoadedRewarded);
    // Without a loaded video nothing is shown and the close action is not called, so a caller
    // cannot count on hearing back.
    if (!loaded) return;
    DebugLog::Log("AdsPlugin: ShowAnyRewardedAdAvailable():..Showing Rewarded Ad for..:- " + loaded->getAdUnitId());
    loaded->ShowRewardedVideoAd(onRewardedAdCloseAction);
}

bool FullScreenAdFlows::IsAnyRewardedAdAvailable() {
    RewardedAdManager* loaded = _rewardedPluginsDict.FindFirst(isLoadedRewarded);
    if (!loaded) return false;
    DebugLog::Log("AdsPlugin: IsAnyRewardedAdAvailable():..Rewarded Ad available for..:- " + loaded->getAdUnitId());
    return true;
}

void FullScreenAdFlows::RetryFailedRewardedLoads(double seconds) {
    // Passes the same value to each manager in the table and leaves the decision whether to load
    // again to the manager.
    _rewardedPluginsDict.ForEach([seconds](RewardedAdManager& ad) { ad.RetryLoadIfDue(seconds); });
}

RewardedInterAdManager& FullScreenAdFlows::RewardedInter() {
    // Built on the first call of any kind, so even an availability check or a destroy creates the
    // manager. The same instance then serves whichever ad unit is asked for.
    if (!rewardedInter_) rewardedInter_ = std::make_unique<RewardedInterAdManager>(context_);
    return *rewardedInter_;
}

void FullScreenAdFlows::LoadRewardedInterstitialAd(const std::string& adUnitId) {
    RewardedInter().LoadRewardedInterAd(adUnitId);
}

void FullScreenAdFlows::ShowRewardedInterAd(const std::string& rewardedInterAdUnit,
                                            RewardedInterAdManager::CloseAction onRewardedInterCloseAction) {
    RewardedInter().ShowRewardedInterAd(rewardedInterAdUnit, std::move(onRewardedInterCloseAction));
}

void FullScreenAdFlows::DestroyRewardedInterAd() { RewardedInter().DestroyRewardedInterAd(); }

bool FullScreenAdFlows::isRewadedInterAdAvailable() { return RewardedInter().IsRewardedInterAdLoaded(); }

// Follows a closed rewarded interstitial: logs the outcome, then swaps the ad for a new one of the
// same unit. The reward is only written to the log here, and the replacement is requested whether
// or not it was earned.
void FullScreenAdFlows::onRewardedInterCloseAction(const std::string& adUnitId, const std::optional<AdReward>& reward,
                                                   bool isUserEarnedReward) {
    DebugLog::Log(fmt::format("AdsPlugin: onRewardedInterCloseAction=========User Should Be Rewarded======= {0}",
                              DebugLog::Flag(isUserEarnedReward)));
    DebugLog::Log("AdsPlugin: onRewardedInterCloseAction=========AdUnitId=======- " + adUnitId);
    if (isUserEarnedReward) {
        // A reward of type coins and amount 10 is logged as "coins 10"; an earned flag without
        // reward details gives "none", which avoids reading an empty optional.
        const std::string record = reward ? fmt::format("{} {}", reward->type, reward->amount) : std::string("none");
        DebugLog::Log(fmt::format("SsScene: onRewardedInterCloseAction=========Rewarded Completed Successfully=======:- {0}",
                                  record));
    }
    const std::string nextAdUnitId = adUnitId; // the caller's text may live in the ad we drop
    // The old ad goes before the new load because both use the one shared manager; the other way
    // round, the destroy would hit the load just started.
    DestroyRewardedInterAd();
    LoadRewardedInterstitialAd(nextAdUnitId);
}

} // namespace hr
