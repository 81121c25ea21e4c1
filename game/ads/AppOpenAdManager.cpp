/*
 * Holds one full-screen app-open ad, shows it on request and asks for the next one once it is
 * dismissed or fails to present. A load answers in OnLoadCompleted, which stores the ad with its
 * load time and may show it at once. Showing attaches handlers to that ad, and the dismissal or
 * failure handler drops it and starts a new load. The attached flag doubles as the sign that a
 * show is under way, so handlers have to come off before the ad is released.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Node.h"
#include "game/ads/DebugLog.h"

#include <chrono>

namespace hr {
namespace {

constexpr double freshForHours = 4.0;

std::string line(std::string_view what) { return std::string(AppOpenAdManager::TAG) + std::string(what); }

} // namespace

AppOpenAdManager::AppOpenAdManager(AdsContext& context) : AD_UNIT_ID(MediationSettings::openAdId), context_(context) {}

AppOpenAdManager::~AppOpenAdManager() { DetachHandlers(); }

bool AppOpenAdManager::IsAdAvailable() const {
    if (!ad) return false;
    // The ratio of 3600 turns the age into fractional hours: 3 h 30 min counts as 3.5 and passes,
    // exactly 4.0 does not. The null check comes first because loadTime starts at the earliest
    // representable time, which this subtraction could not handle.
    const std::chrono::duration<double, std::ratio<3600>> age = context_.clock.now() - loadTime;
    return age.count() < freshForHours;
}

void AppOpenAdManager::LoadAd(bool ShowOnLoad) {
    if (IsAdAvailable() || MediationSettings::hideAds || AD_UNIT_ID.empty()) {
        DebugLog::Log("AppOpenAd_LoadAd(): There is an issue with adAlreadyAvailabe, Hide Ad or Ad Id is empty");
        return;
    }
    shouldShowOnLoad = ShowOnLoad;
    // The answer can arrive after this manager is gone, so the callback keeps a checked reference
    // and does nothing when it is empty.
    context_.platform.loadAppOpenAd(AD_UNIT_ID, ScreenOrientation::Portrait, AdRequest{},
                                    [self = Ref<AppOpenAdManager>(this)](std::shared_ptr<PlatformAppOpenAd> loaded,
                                                                         const AdError* error) {
                                        if (self) self->OnLoadCompleted(std::move(loaded), error);
                                    });
}

void AppOpenAdManager::OnLoadCompleted(std::shared_ptr<PlatformAppOpenAd> loaded, const AdError* error) {
    if (error) {
        DebugLog::LogFormat("{0}: Failed to load the ad. (reason: {1})", TAG, error->message);
        return;
    }
    DebugLog::Log(line(": Ad loaded"));
    // An overlapping load that answers while an ad is on screen must not take that ad's place: its
    // dismissal still has to reach us. The next ad is requested once it is dismissed.
    if (ShowInProgress()) {
        DebugLog::Log(line(": Ad loaded while another is showing; dropped"));
        return;
    }
    DropAd(); // a stale ad held till now is replaced
    ad = std::move(loaded);
    loadTime = context_.clock.now();
    if (shouldShowOnLoad) ShowAdIfAvailable(nullptr);
    shouldShowOnLoad = false;
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> adDismissedEvent) {
    // A refused show returns before the callback is stored, so adDismissedEvent is not run in that
    // case.
    if (!IsAdAvailable() || ShowInProgress() || MediationSettings::hideAds) return;
    SetLoadingScreenActive(true);
    adDismissEvent = std::move(adDismissedEvent);
    // Handlers go on before show() so that no event raised during the call is missed. From here
    // ShowInProgress() is true, even before the ad reports that it is presented.
    AttachHandlers();
    ad->show();
}

void AppOpenAdManager::AttachHandlers() {
    if (handlersAttached_) return;
    PlatformAppOpenAd& shown = *ad;
    shown.dismissed.add(*this, [this] { HandleAdDidDismissFullScreenContent(); });
    shown.failedToPresent.add(*this, [this](const AdError& error) { HandleAdFailedToPresentFullScreenContent(error); });
    shown.presented.add(*this, [this] {
        DebugLog::Log(line(": Displayed app open ad"));
        isShowingAd = true;
    });
    shown.impressionRecorded.add(*this, [] {
        DebugLog::Log(line(": Recorded ad impression"));
        MediationSettings::shouldShowOpenAd = false;
    });
    shown.paid.add(*this, [](const AdRevenue& value) {
        DebugLog::LogFormat("{0}: Received paid event. (currency: {1}, value: {2}", TAG, value.currencyCode,
                            value.value);
    });
    handlersAttached_ = true;
}

void AppOpenAdManager::DetachHandlers() {
    if (!handlersAttached_ || !ad) return;
    ad->dismissed.removeAllOf(*this);
    ad->failedToPresent.removeAllOf(*this);
    ad->presented.removeAllOf(*this);
    ad->impressionRecorded.removeAllOf(*this);
    ad->paid.removeAllOf(*this);
    handlersAttached_ = false;
}

void AppOpenAdManager::DropAd() {
    // Detaching works through the held ad, so it has to happen before the pointer is reset.
    DetachHandlers();
    ad.reset();
}

void AppOpenAdManager::SetLoadingScreenActive(bool active) const {
    if (Node* screen = context_.loadingScreen.get()) screen->setActive(active);
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    DebugLog::Log(line(": Closed app open ad"));
    DropAd();
    SetLoadingScreenActive(false);
    isShowingAd = false;
    shouldShowOnLoad = false;
    if (adDismissEvent) {
        // adDismissEvent is a public field the callback could reassign; running a copy keeps the
        // function alive until it returns.
        std::function<void()> action = adDismissEvent;
        action();
    }
    // The old ad is already dropped, so IsAdAvailable() is false here and cannot block the new
    // request.
    LoadAd(false);
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
    DebugLog::LogFormat("{0}: Failed to present the ad (reason: {1})", TAG, error.message);
    SetLoadingScreenActive(false);
    DropAd();
    LoadAd(false);
}

} // namespace hr
