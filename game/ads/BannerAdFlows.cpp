/*
 * Decides whether a banner request reuses a hidden banner or builds a new one, and walks the floor
 * lists when a load fails. Ordinary banners are stored by size and floor banners by ad unit, with
 * separate tables for adaptive and rectangle floors. A request first looks in its table, shows a
 * hidden and unfailed banner again, and otherwise destroys the entry and loads a replacement.
 * currentBanner_ shares ownership of the latest banner, which is what floor mode hides. Banners
 * taken out of a table go through Retire, because the removal may be running inside that banner's
 * own failure event.
 */
#include "game/ads/BannerAdFlows.h"

#include "game/ads/DebugLog.h"

namespace hr {
namespace {

bool bannersStopped() { return !MediationSettings::adsPluginInitialized || MediationSettings::hideAds; }

// With three ids, indexes 0 to 2 are inside and -1 or 3 are outside. An empty list puts every
// index outside, so a chain over it never starts.
bool outsideFloorList(int FLR, const std::vector<std::string>& ids) {
    return FLR < 0 || static_cast<std::size_t>(FLR) >= ids.size();
}

std::string requestLine(const char* request, const std::string& adUnit, AdPosition position) {
    return fmt::format("AdsPlugin: {0}({1},{2}: FlrMode-{3}", request, adUnit, adPositionName(position),
                       DebugLog::Flag(MediationSettings::flrModeEnabled_Banner));
}

} // namespace

// In floor mode adUnit and position only reach the log: the chain reads its ids and its position
// from MediationSettings.
void BannerAdFlows::LoadAdaptiveBannereAd(const std::string& adUnit, AdPosition position, int firstFloor) {
    DebugLog::Log(requestLine("LoadAdaptiveBannereAd", adUnit, position));
    if (MediationSettings::flrModeEnabled_Banner) RequestSimpleBNFLRAd(firstFloor);
    else RequestBannerAd(adUnit, AdaptiveSize(), position);
}

void BannerAdFlows::LoadRectangleAd(const std::string& adUnit, AdPosition position, int firstFloor) {
    DebugLog::Log(requestLine("LoadRectangleAd", adUnit, position));
    if (MediationSettings::flrModeEnabled_Banner) RequestRectFLRAd(firstFloor);
    else RequestBannerAd(adUnit, AdSize::MediumRectangle(), position);
}

// This and the small banner ignore floor mode and go straight to the table kept by size.
void BannerAdFlows::LoadSmartBannerAd(const std::string& adUnit, AdPosition position) {
    RequestBannerAd(adUnit, AdSize::Smart(), position);
}

void BannerAdFlows::LoadSmallBannerAd(const std::string& adUnit, AdPosition position) {
    RequestBannerAd(adUnit, AdSize::Standard(), position);
}

void BannerAdFlows::RequestBannerAd(const std::string& adUnitId, AdSize adSize, AdPosition position) {
    if (bannersStopped()) return;
    if (adUnitId.empty()) {
        DebugLog::Log("AdsPlugin: RequestBannerAd(): AdUnit Id can not be Null");
        return;
    }
    // The table is keyed by size alone, so a request for another ad unit of the same size meets
    // the banner already there.
    if (const auto* existing = _bannerPluginsDict.FindShared(adSize)) {
        BannerAdManager& banner = **existing;
        DebugLog::Log(fmt::format("AdsPlugin: RequestBannerAd: ....IsFailedBannerAd....- {0}",
                                  DebugLog::Flag(banner.isAdFailed)));
        // A hidden banner comes back with its own identifier, whatever this request names.
        if (!banner.isAdFailed && banner.BannerShouldHide) {
            DebugLog::Log("AdsPlugin: RequestBannerAd: ....Showing Already Existed Banner....- " + adUnitId);
            banner.SetBannerAdPosition(position);
            banner.ShowBannerAd();
            currentBanner_ = *existing;
            return;
        }
        // Reached when the banner failed, or was not asked to hide, which includes one still
        // loading or on screen. It is destroyed and replaced rather than moved to the new
        // position.
        banner.DestroyBannerAd();
        Retire(_bannerPluginsDict.Remove(adSize));
        DebugLog::Log("AdsPlugin: RequestBannerAd: ....Cleaning Old Instance and Creating New....- " + adUnitId);
    } else {
        DebugLog::Log("AdsPlugin: RequestBannerAd: ....Initializing....- " + adUnitId);
    }
    auto created = CreateBannerAd(adUnitId, adSize, position);
    created->LoadBannerAd();
    // Copied before the next line moves the pointer into the table; in the other order
    // currentBanner_ would end up null.
    currentBanner_ = created;
    _bannerPluginsDict.Add(adSize, std::move(created));
}

std::shared_ptr<BannerAdManager> BannerAdFlows::CreateBannerAd(const std::string& adUnitId, AdSize size,
                                                               AdPosition position) {
    return std::make_shared<BannerAdManager>(context_, adUnitId, size, position);
}

void BannerAdFlows::HideBannerAd(AdSize adSize) {
    // Floor banners are stored by ad unit, so a hide by size has no effect in floor mode;
    // HideCurrentBanner covers that case.
    if (MediationSettings::flrModeEnabled_Banner) return;
    hideBanner(adSize);
}

void BannerAdFlows::hideBanner(AdSize adSize) {
    DebugLog::Log("AdsPlugin: hideBanner()");
    if (bannersStopped()) return;
    if (BannerAdManager* banner = _bannerPluginsDict.Find(adSize)) banner->HideBannerAd();
}

void BannerAdFlows::HideAllBannerAds() {
    // Only the current banner is hidden in floor mode. That also reaches the standard fallback
    // banner, which becomes current although it is stored in the size table.
    if (MediationSettings::flrModeEnabled_Banner) {
        HideCurrentBanner();
        return;
    }
    _bannerPluginsDict.ForEach([](BannerAdManager& banner) { banner.HideBannerAd(); });
}

void BannerAdFlows::HideCurrentBanner() {
    if (currentBanner_) currentBanner_->HideBannerAd();
}

void BannerAdFlows::DestroyBannerAd(AdSize adUnitSize) {
    if (bannersStopped()) return;
    BannerAdManager* banner = _bannerPluginsDict.Find(adUnitSize);
    if (!banner) return;
    // Detaches the banner's handlers and queues the destruction of its view, so later events no
    // longer reach the manager even while currentBanner_ keeps it alive.
    banner->DestroyBannerAd();
    // The current banner keeps pointing at it.
    Retire(_bannerPluginsDict.Remove(adUnitSize));
}

bool BannerAdFlows::ReshowHiddenFloorBanner(AdsTable<std::string, BannerAdManager>& table,
                                            const std::string& adUnitId, AdPosition position, const char* requestName) {
    const auto* existing = table.FindShared(adUnitId);
    if (!existing) return false;
    BannerAdManager& banner = **existing;
    // A failed or unhidden banner is destroyed but stays in the table; the caller has to remove it
    // after a false result, before adding the new one under the same id.
    if (banner.isAdFailed || !banner.BannerShouldHide) {
        banner.DestroyBannerAd();
        return false;
    }
    DebugLog::Log(fmt::format("AdsPlugin: {0}: ....Showing Already Existed Banner....- {1}", requestName, adUnitId));
    banner.SetBannerAdPosition(position);
    banner.ShowBannerAd();
    currentBanner_ = *existing;
    return true;
}

void BannerAdFlows::RequestSimpleBNFLRAd(int FLR) {
    const std::vector<std::string>& ids = MediationSettings::flr_SimpleBannerIds;
    if (bannersStopped() || outsideFloorList(FLR, ids)) return;
    DebugLog::Log(fmt::format("AdsPlugin: RequestSimpleBNFLRAd: ...- Index-{0}", FLR));
    const std::string adUnitId = ids[static_cast<std::size_t>(FLR)];
    const AdPosition position = MediationSettings::adaptiveBannerAdPosition;
    if (ReshowHiddenFloorBanner(_bannerAdsDict, adUnitId, position, "RequestSimpleBNFLRAd")) return;
    Retire(_bannerAdsDict.Remove(adUnitId));
    DebugLog::Log("AdsPlugin: RequestSimpleBNFLRAd: .... Loading New....- " + adUnitId);
    auto created = CreateBannerAd(adUnitId, AdaptiveSize(), position);
    // The callback captures this object, so it must still be alive whenever a load fails. The
    // floor index is stored in the banner and comes back as the failed value.
    created->LoadFLRBannerAd(FLR, [this](int failed, BannerAdManager& banner) { OnFailedToLoadSimpleBNAd(failed, banner); });
    currentBanner_ = created;
    _bannerAdsDict.Add(adUnitId, std::move(created));
}

void BannerAdFlows::OnFailedToLoadSimpleBNAd(int FLR, BannerAdManager& previousBanner) {
    // With three ids, a failure at index 0 requests index 1, while a failure at index 2 gives 3,
    // which is outside the list and leads to the standard banner.
    ++FLR;
    DebugLog::Log(fmt::format("AdsPlugin: OnFailedToLoadSimpleBNAd: ...- Index-{0}", FLR));
    // The failed banner is still owned by _bannerAdsDict, so previousBanner stays valid after this
    // reset and its position can be read below.
    currentBanner_.reset();
    previousBanner.HideBannerAd();
    if (!outsideFloorList(FLR, MediationSettings::flr_SimpleBannerIds)) {
        RequestSimpleBNFLRAd(FLR);
        return;
    }
    // Past the last floor the chain falls back to a standard banner where the last one sat.
    RequestBannerAd(MediationSettings::simpleBannerAdUnitId, AdSize::Standard(), previousBanner.GetBannerAdPosition());
}

// Works like the adaptive chain but with its own id list, table, position and failure handler, so
// the two chains can run side by side. They share only currentBanner_, which goes to whichever
// asked last.
void BannerAdFlows::RequestRectFLRAd(int FLR) {
    const std::vector<std::string>& ids = MediationSettings::flr_RectangleIds;
    if (bannersStopped() || outsideFloorList(FLR, ids)) return;
    DebugLog::Log(fmt::format("AdsPlugin: RequestRectFLRAd: ...- Index-{0}", FLR));
    const std::string adUnitId = ids[static_cast<std::size_t>(FLR)];
    const AdPosition position = MediationSettings::rectangleAdPosition;
    if (ReshowHiddenFloorBanner(_RectangleAdsDict, adUnitId, position, "RequestRectFLRAd")) return;
    Retire(_RectangleAdsDict.Remove(adUnitId));
    DebugLog::Log("AdsPlugin: RequestRectFLRAd: .... Loading New....- " + adUnitId);
    auto created = CreateBannerAd(adUnitId, AdSize::MediumRectangle(), position);
    created->LoadFLRBannerAd(FLR, [this](int failed, BannerAdManager& banner) { OnFailedToLoadRectAd(failed, banner); });
    currentBanner_ = created;
    _RectangleAdsDict.Add(adUnitId, std::move(created));
}

void BannerAdFlows::OnFailedToLoadRectAd(int FLR, BannerAdManager& previousBanner) {
    // With two ids, a failure at index 0 moves on to 1; a failure at 1 gives 2 and ends the chain
    // at the check below.
    ++FLR;
    DebugLog::Log(fmt::format("AdsPlugin: OnFailedToLoadRectAd: ...- Index-{0}", FLR));
    // The rectangle chain has no fallback: its last failed banner stays current and is not hidden.
    if (outsideFloorList(FLR, MediationSettings::flr_RectangleIds)) return;
    currentBanner_.reset();
    previousBanner.HideBannerAd();
    RequestRectFLRAd(FLR);
}

void BannerAdFlows::Retire(std::shared_ptr<BannerAdManager> banner) {
    // The task does nothing itself: its captured pointer keeps the banner alive until the queue
    // lets the task go, so the banner is not deleted while one of its methods is still on the
    // stack.
    if (banner) context_.queue.Post([banner] {});
}

} // namespace hr
