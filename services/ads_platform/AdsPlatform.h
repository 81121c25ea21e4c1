#pragma once
#include "services/ads_platform/PlatformAds.h"

#include <functional>
#include <memory>
#include <string_view>

namespace hr {

/// The mobile-ads service the game's ad plugin sits on. Completions and ad events arrive on the
/// main thread, from `deliverDueEvents`, which the service's host calls once a frame.
class AdsPlatform {
public:
    using StartCompletion = std::function<void(const AdsStartStatus&)>;
    /// Receives the ad, or null and the error.
    using RewardedInterstitialCompletion =
        std::function<void(std::shared_ptr<PlatformRewardedInterstitial> ad, const AdError* error)>;
    using AppOpenCompletion = std::function<void(std::shared_ptr<PlatformAppOpenAd> ad, const AdError* error)>;

    virtual ~AdsPlatform() = default;

    /// Whether the app is paused while a full-screen ad covers it; only iOS devices act on it.
    virtual void setPauseAppDuringFullScreenAds(bool pause) = 0;
    /// The game starts the mediation adapters through consent first, so the service must not.
    virtual void skipAdapterStart() = 0;
    /// Consent metadata for the video network's mediation adapter ("gdpr.consent", "privacy.consent").
    virtual void setVideoNetworkConsent(std::string_view key, bool consent) = 0;
    /// Starts the service; the completion reports the adapters' states.
    virtual void start(StartCompletion onStarted) = 0;

    virtual std::shared_ptr<PlatformBanner> createBanner(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<PlatformInterstitial> createInterstitial(std::string_view adUnitId) = 0;
    virtual std::shared_ptr<PlatformRewarded> createRewarded(std::string_view adUnitId) = 0;
    virtual void loadRewardedInterstitial(std::string_view adUnitId, const AdRequest& request,
                                          RewardedInterstitialCompletion onLoaded) = 0;
    virtual void loadAppOpenAd(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request,
                               AppOpenCompletion onLoaded) = 0;

    /// Delivers, on the calling thread, every completion and event due by this real time (seconds).
    virtual void deliverDueEvents(double realSeconds) = 0;
};

} // namespace hr
