#pragma once
#include "game/ads/AdsContext.h"
#include "game/ads/AdsTable.h"
#include "game/ads/BannerAdManager.h"

#include <memory>
#include <string>

namespace hr {

/// The facade's banner operations: one banner per size (or per identifier in floor mode), hidden
/// banners shown again instead of reloaded, and the two banner floor chains.
class BannerAdFlows {
public:
    explicit BannerAdFlows(AdsContext& context) : context_(context) {}

    /// Floor mode starts the adaptive chain at `firstFloor`.
    void LoadAdaptiveBannereAd(const std::string& adUnit, AdPosition position, int firstFloor);
    /// Floor mode starts the rectangle chain at `firstFloor`.
    void LoadRectangleAd(const std::string& adUnit, AdPosition position, int firstFloor);
    void LoadSmartBannerAd(const std::string& adUnit, AdPosition position);
    void LoadSmallBannerAd(const std::string& adUnit, AdPosition position);
    void HideBannerAd(AdSize adSize);
    void HideAllBannerAds();
    void DestroyBannerAd(AdSize adUnitSize);
    void HideCurrentBanner();

    /// The banner requested or shown again most recently; it may have been destroyed since.
    BannerAdManager* currentBanner() const { return currentBanner_.get(); }

    const AdsTable<AdSize, BannerAdManager>& banners() const { return _bannerPluginsDict; }
    const AdsTable<std::string, BannerAdManager>& floorBanners() const { return _bannerAdsDict; }
    const AdsTable<std::string, BannerAdManager>& floorRectangles() const { return _RectangleAdsDict; }

    /// The adaptive banner: anchored, for landscape, as wide as the screen.
    static AdSize AdaptiveSize() { return AdSize::AnchoredAdaptive(ScreenOrientation::Landscape, AdSize::FullWidth); }

private:
    void RequestBannerAd(const std::string& adUnitId, AdSize adSize, AdPosition position);
    std::shared_ptr<BannerAdManager> CreateBannerAd(const std::string& adUnitId, AdSize size, AdPosition position);
    void hideBanner(AdSize adSize);
    void RequestSimpleBNFLRAd(int FLR);
    void RequestRectFLRAd(int FLR);
    void OnFailedToLoadSimpleBNAd(int FLR, BannerAdManager& previousBanner);
    void OnFailedToLoadRectAd(int FLR, BannerAdManager& previousBanner);
    /// Shows the floor table's banner for the id again when it is hidden and sound; true then.
    bool ReshowHiddenFloorBanner(AdsTable<std::string, BannerAdManager>& table, const std::string& adUnitId,
                                 AdPosition position, const char* requestName);
    /// A banner taken out of a table may be the one whose event is running: it goes next frame.
    void Retire(std::shared_ptr<BannerAdManager> banner);

    AdsContext& context_;
    AdsTable<AdSize, BannerAdManager> _bannerPluginsDict;
    AdsTable<std::string, BannerAdManager> _bannerAdsDict;
    AdsTable<std::string, BannerAdManager> _RectangleAdsDict;
    std::shared_ptr<BannerAdManager> currentBanner_;
};

} // namespace hr
