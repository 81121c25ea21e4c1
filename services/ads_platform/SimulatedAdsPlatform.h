#pragma once
#include "services/ads_platform/AdsPlatform.h"
#include "services/ads_platform/SimulatedAdsConfig.h"

#include <memory>
#include <string_view>

namespace hr {

class AdPresenter;
class SimulatedAdsNetwork;

/// An ads service without a network: fills, delays and failures come from seeded chances per ad
/// unit, and every answer waits in a queue until `deliverDueEvents` hands it out.
class SimulatedAdsPlatform : public AdsPlatform {
public:
    explicit SimulatedAdsPlatform(SimulatedAdsConfig config);
    ~SimulatedAdsPlatform() override;

    AdsMode mode() const;
    void setMode(AdsMode mode);
    /// Applies a mode named on the command line ("fill", "nofill", "random"); false and a log line otherwise.
    bool applyMode(std::string_view modeName);

    /// Where ads are drawn; without one, full-screen ads play to the end and close by themselves.
    void setPresenter(AdPresenter* presenter);

    bool pausesAppDuringFullScreenAds() const { return pauseAppDuringFullScreenAds_; }
    bool adapterStartSkipped() const { return adapterStartSkipped_; }

    void setPauseAppDuringFullScreenAds(bool pause) override { pauseAppDuringFullScreenAds_ = pause; }
    void skipAdapterStart() override { adapterStartSkipped_ = true; }
    void setVideoNetworkConsent(std::string_view key, bool consent) override;
    void start(StartCompletion onStarted) override;

    std::shared_ptr<PlatformBanner> createBanner(std::string_view adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<PlatformInterstitial> createInterstitial(std::string_view adUnitId) override;
    std::shared_ptr<PlatformRewarded> createRewarded(std::string_view adUnitId) override;
    void loadRewardedInterstitial(std::string_view adUnitId, const AdRequest& request,
                                  RewardedInterstitialCompletion onLoaded) override;
    void loadAppOpenAd(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenCompletion onLoaded) override;

    void deliverDueEvents(double realSeconds) override;

private:
    std::weak_ptr<SimulatedAdsNetwork> weakNetwork() const { return network_; }
    template <class Ad, class Completion>
    void loadThenHandOver(std::string_view adUnitId, Completion onLoaded);

    std::shared_ptr<SimulatedAdsNetwork> network_;
    bool pauseAppDuringFullScreenAds_ = false;
    bool adapterStartSkipped_ = false;
};

} // namespace hr
