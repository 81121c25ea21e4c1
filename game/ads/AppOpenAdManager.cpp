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
    const std::chrono::duration<double, std::ratio<3600>> age = context_.clock.now() - loadTime;
    return age.count() < freshForHours;
}

void AppOpenAdManager::LoadAd(bool ShowOnLoad) {
    if (IsAdAvailable() || MediationSettings::hideAds || AD_UNIT_ID.empty()) {
        DebugLog::Log("AppOpenAd_LoadAd(): There is an issue with adAlreadyAvailabe, Hide Ad or Ad Id is empty");
        return;
    }
    shouldShowOnLoad = ShowOnLoad;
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
    DropAd(); // a stale ad held till now is replaced
    ad = std::move(loaded);
    loadTime = context_.clock.now();
    if (shouldShowOnLoad) ShowAdIfAvailable(nullptr);
    shouldShowOnLoad = false;
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> adDismissedEvent) {
    if (!IsAdAvailable() || isShowingAd || MediationSettings::hideAds) return;
    SetLoadingScreenActive(true);
    adDismissEvent = std::move(adDismissedEvent);
    AttachHandlers();
    ad->show();
}

void AppOpenAdManager::AttachHandlers() {
    if (handlersAttached_) return;
    PlatformAppOpenAd& shown = *ad;
    handlerIds_ = {
        shown.dismissed.add([this] { HandleAdDidDismissFullScreenContent(); }),
        shown.failedToPresent.add([this](const AdError& error) { HandleAdFailedToPresentFullScreenContent(error); }),
        shown.presented.add([this] {
            DebugLog::Log(line(": Displayed app open ad"));
            isShowingAd = true;
        }),
        shown.impressionRecorded.add([] {
            DebugLog::Log(line(": Recorded ad impression"));
            MediationSettings::shouldShowOpenAd = false;
        }),
        shown.paid.add([](const AdRevenue& value) {
            DebugLog::LogFormat("{0}: Received paid event. (currency: {1}, value: {2}", TAG, value.currencyCode,
                                value.value);
        }),
    };
    handlersAttached_ = true;
}

void AppOpenAdManager::DetachHandlers() {
    if (!handlersAttached_ || !ad) return;
    ad->dismissed.remove(handlerIds_[0]);
    ad->failedToPresent.remove(handlerIds_[1]);
    ad->presented.remove(handlerIds_[2]);
    ad->impressionRecorded.remove(handlerIds_[3]);
    ad->paid.remove(handlerIds_[4]);
    handlersAttached_ = false;
}

void AppOpenAdManager::DropAd() {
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
        std::function<void()> action = adDismissEvent;
        action();
    }
    LoadAd(false);
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
    DebugLog::LogFormat("{0}: Failed to present the ad (reason: {1})", TAG, error.message);
    SetLoadingScreenActive(false);
    DropAd();
    LoadAd(false);
}

} // namespace hr
