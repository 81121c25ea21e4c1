#pragma once
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "game/ads/AdsContext.h"

#include <functional>
#include <memory>
#include <string>

namespace hr {

/// One banner ad (ad unit, size, position) and its state: loading, on screen, failed or asked to hide.
class BannerAdManager : public Tracked {
public:
    /// Floor mode: runs when a load fails, with this banner's floor index and the banner.
    using FailureAction = std::function<void(int FLR, BannerAdManager& banner)>;

    static constexpr const char* TAG = "BannerAdManager";

    /// Creates the service's banner view at once.
    BannerAdManager(AdsContext& context, std::string adUnitId, AdSize adSize, AdPosition adPosition);
    ~BannerAdManager() override;

    bool BannerShouldHide = false;
    bool isLoading = false;
    bool isShowingAd = false;
    bool isAdFailed = false;
    std::string bannerAdUnitId;
    AdSize bannerAdSize;
    AdPosition bannerAdPosition;
    FailureAction onAdFailedToLoadAction;
    int flr_Value = -1;
    UtcClock::TimePoint loadTime = UtcClock::TimePoint::min();

    const std::string& getAdUnitId() const { return bannerAdUnitId; }
    AdSize getBannerSize() const { return bannerAdSize; }

    void LoadBannerAd();
    void LoadFLRBannerAd(int FLR, FailureAction adFailedToLoad);
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    void SetBannerAdPosition(AdPosition adPosition);
    AdPosition GetBannerAdPosition() const;

    /// The service's banner view; for the pause handler's direct hide.
    PlatformBanner& platformBanner() const { return *banner_; }

private:
    void StartLoad();
    void QueueLoad();
    void OnEnableBanner();
    void OnDisableBanner();
    void DetachHandlers();
    void ResetState();
    void BannerOnAdLoaded();
    void BannerOnAdFailedToLoad();

    AdsContext& context_;
    std::shared_ptr<PlatformBanner> banner_;
    bool handlersAttached_ = false;
};

} // namespace hr
