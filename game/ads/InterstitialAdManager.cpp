/*
 * Drives one platform interstitial from load to close. Load, show and destroy calls are posted to
 * the main-thread queue and take effect in a later frame; the platform answers with events, whose
 * handlers update the state flags and run the stored close or floor-failure action. The handlers
 * hold a raw pointer to the manager, so they are attached in the constructor and detached on
 * destroy or in the destructor. The hide-ads switch and the open-ad flag are shared state in
 * MediationSettings.
 */
#include "game/ads/InterstitialAdManager.h"

#include "game/ads/DebugLog.h"

namespace hr {
namespace {

std::string line(std::string_view what, std::string_view detail) {
    return std::string(InterstitialAdManager::TAG) + std::string(what) + std::string(detail);
}

} // namespace

// Members initialise in declaration order, so interstitialAdUnitId is already filled when
// createInterstitial reads it; the adUnitId parameter has been moved from by then.
InterstitialAdManager::InterstitialAdManager(AdsContext& context, std::string adUnitId)
    : interstitialAdUnitId(std::move(adUnitId)), context_(context),
      interstitial_(context.platform.createInterstitial(interstitialAdUnitId)) {
    onEnable();
    DebugLog::Log(line(" Const:: AdUnitId-", interstitialAdUnitId));
}

// A queued step can keep the platform ad alive longer than this manager, so its handlers must be
// gone before `this` is.
InterstitialAdManager::~InterstitialAdManager() { onDisable(); }

bool InterstitialAdManager::IsInterstitialAdLoaded() const { return interstitial_->isLoaded(); }

void InterstitialAdManager::LoadInterstitialAd() {
    if (MediationSettings::hideAds) {
        DebugLog::Log(line(" LoadInterstitialAd(): ....Hide Ads Enabled....-", interstitialAdUnitId));
    } else if (IsInterstitialAdLoaded()) {
        isLoading = false;
        DebugLog::Log(line(" LoadInterstitialAd(): ....Already Loaded....-", interstitialAdUnitId));
    } else if (isLoading) {
        DebugLog::Log(line(" LoadInterstitialAd(): ....Interstitial is still Loading....-", interstitialAdUnitId));
    } else if (isShowingAd) {
        DebugLog::Log(line(" LoadInterstitialAd(): ....Can't load, Ad Already Visible....-", interstitialAdUnitId));
    } else {
        DebugLog::Log(line(" LoadInterstitialAd(): ....Loading New Interstitial....-", interstitialAdUnitId));
        CreateInterstitialAd();
    }
}

// Hook and index are stored before the load, so a failure can report them: after a load with FLR 1
// fails, the hook is called with 1.
void InterstitialAdManager::LoadInterstitialAd(int FLR, FloorFailureAction onFLRInterstitialFailedToLoad) {
    DebugLog::Log(fmt::format("{0} LoadInterstitialAd(): FLR {1}", TAG, FLR));
    onAdFailedToLoadAction = std::move(onFLRInterstitialFailedToLoad);
    flr_Value = FLR;
    LoadInterstitialAd();
}

// The loading flag is set only when the queued step runs, so two loads asked in one frame both go out.
void InterstitialAdManager::CreateInterstitialAd() {
    // The step shares ownership of the ad, so the load goes out even if the manager is destroyed
    // first. The request is built now, at posting time, not when the step runs.
    context_.queue.Post([self = Ref<InterstitialAdManager>(this), ad = interstitial_, request = CreateConsentAdRequest()] {
        ad->load(request);
        if (!self) return;
        self->isLoading = true;
        self->shouldShowAfterLoading = false;
    });
}

void InterstitialAdManager::ShowInterstitialAd(CloseAction onAdClosedAction) {
    // With ads hidden the action is neither stored nor run, so the caller gets no close notice.
    if (MediationSettings::hideAds) return;
    onAdCloseAction = std::move(onAdClosedAction);
    context_.queue.Post([ad = interstitial_] { ad->show(); });
}

void InterstitialAdManager::DestroyInterstitialAd() {
    DebugLog::Log(line(" DestroyInterstitialAd()::-", interstitialAdUnitId));
    isLoading = false;
    shouldShowAfterLoading = false;
    onAdCloseAction = nullptr;
    // Detaching happens at once and the destroy a frame later, so events raised by the destroy do
    // not reach this manager.
    onDisable();
    context_.queue.Post([ad = interstitial_] { ad->destroy(); });
}

void InterstitialAdManager::onEnable() {
    if (handlersAttached_) return;
    PlatformInterstitial& ad = *interstitial_;
    ad.loaded.add(*this, [this] { InterstitialAdLoaded(); });
    ad.failedToLoad.add(*this, [this](const AdError& error) { InterstitialAdFailedToLoad(error); });
    ad.opening.add(*this, [this] { InterstitialAdOpening(); });
    ad.closed.add(*this, [this] { InterstitialAdClosed(); });
    ad.failedToShow.add(*this, [this](const AdError& error) { InterstitialAdFailedToShow(error); });
    ad.impressionRecorded.add(*this, [this] { InterstitialAdRecordImp(); });
    ad.paid.add(*this, [this](const AdRevenue&) {
        DebugLog::Log(line(" InterstitialOnPaidEvent(): Callback:- ", interstitialAdUnitId));
    });
    handlersAttached_ = true;
}

void InterstitialAdManager::onDisable() {
    if (!handlersAttached_) return;
    PlatformInterstitial& ad = *interstitial_;
    ad.loaded.removeAllOf(*this);
    ad.failedToLoad.removeAllOf(*this);
    ad.opening.removeAllOf(*this);
    ad.closed.removeAllOf(*this);
    ad.failedToShow.removeAllOf(*this);
    ad.impressionRecorded.removeAllOf(*this);
    ad.paid.removeAllOf(*this);
    handlersAttached_ = false;
}

// The close action takes this manager out of the facade's table (a shown ad is replaced); the facade
// keeps it alive until the next frame, and the action runs from a copy.
void InterstitialAdManager::RunCloseAction() {
    if (!onAdCloseAction) return;
    CloseAction action = onAdCloseAction;
    const std::string adUnitId = interstitialAdUnitId;
    action(adUnitId);
}

void InterstitialAdManager::InterstitialAdLoaded() {
    DebugLog::Log(line(" AdLoaded(): Callback:- ", interstitialAdUnitId));
    isLoading = false;
    if (shouldShowAfterLoading) {
        shouldShowAfterLoading = false;
        // The parameter is taken by value, so the stored action is copied first and then moved
        // back into the same member.
        ShowInterstitialAd(onAdCloseAction);
    }
}

void InterstitialAdManager::InterstitialAdFailedToLoad(const AdError& error) {
    DebugLog::Log(line(" InterstitialAdFailedToLoad(): Callback ", error.message));
    isLoading = false;
    shouldShowAfterLoading = false;
    if (onAdFailedToLoadAction) {
        // Run from a copy, because the hook may start another floor load that replaces the stored
        // one.
        FloorFailureAction action = onAdFailedToLoadAction;
        action(flr_Value);
    }
}

void InterstitialAdManager::InterstitialAdOpening() {
    DebugLog::Log(line(" InterstitialAdOpening(): Callback:- ", interstitialAdUnitId));
    shouldShowAfterLoading = false;
    MediationSettings::shouldShowOpenAd = false;
    // Blocks new loads until the ad closes or fails to show.
    isShowingAd = true;
}

void InterstitialAdManager::InterstitialAdClosed() {
    DebugLog::Log(line(" InterstitialAdClosed(): Callback:- ", interstitialAdUnitId));
    isLoading = false;
    shouldShowAfterLoading = false;
    // Cleared before the close action, which could otherwise not start a load on this manager.
    isShowingAd = false;
    MediationSettings::shouldShowOpenAd = false;
    RunCloseAction();
}

void InterstitialAdManager::InterstitialAdFailedToShow(const AdError& error) {
    DebugLog::Log(line(" InterstitialAdFailedToShow(): Callback ", error.message));
    isShowingAd = false;
    // A failed showing runs the same action as a close, so the caller's flow continues either way.
    RunCloseAction();
}

void InterstitialAdManager::InterstitialAdRecordImp() {
    DebugLog::Log(line(" InterstitialAdRecordImp(): Callback:- ", interstitialAdUnitId));
    MediationSettings::shouldShowOpenAd = false;
}

} // namespace hr
