#pragma once
#include "services/ads_platform/AdTypes.h"

#include <functional>
#include <string>
#include <string_view>

namespace hr {

enum class FullScreenAdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// One full-screen ad to put in front of the player.
struct FullScreenAd {
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    std::string adUnitId;
    double closeAfterSeconds = 0; // the close control works only after this long
    double videoSeconds = 0;      // rewarded kinds: played this long, the video counts as watched
    std::function<void()> watchedToEnd;
    std::function<void()> closed;
};

/// What the simulated ads service draws with: full-screen ads over everything, banners as strips.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// Shows the ad until the player closes it; calls `watchedToEnd` (rewarded kinds) and `closed`.
    virtual void present(FullScreenAd ad) = 0;
    /// Shows or moves the banner strip with that id.
    virtual void showBanner(int bannerId, std::string_view adUnitId, AdSize size, AdPosition position) = 0;
    virtual void hideBanner(int bannerId) = 0;
};

} // namespace hr
