#pragma once
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "game/ads/AdsContext.h"

#include <functional>
#include <memory>
#include <string>

namespace hr {

/// The app-open ad shown at start and when the player comes back to the game. One per run, owned
/// by the facade. Unlike the other formats it calls the service directly.
class AppOpenAdManager : public Tracked {
public:
    static constexpr const char* TAG = "AppOpenAdManager";

    /// Takes the app-open identifier from the settings as they are now.
    explicit AppOpenAdManager(AdsContext& context);
    ~AppOpenAdManager() override;

    std::string AD_UNIT_ID;
    UtcClock::TimePoint loadTime = UtcClock::TimePoint::min();
    std::shared_ptr<PlatformAppOpenAd> ad;
    bool isShowingAd = false;
    bool shouldShowOnLoad = false;
    std::function<void()> adDismissEvent;

    /// An ad is held and was loaded less than 4 hours ago.
    bool IsAdAvailable() const;
    void LoadAd(bool ShowOnLoad);
    void ShowAdIfAvailable(std::function<void()> adDismissedEvent);

private:
    void OnLoadCompleted(std::shared_ptr<PlatformAppOpenAd> loaded, const AdError* error);
    void AttachHandlers();
    void DetachHandlers();
    void DropAd();
    void SetLoadingScreenActive(bool active) const;
    /// Asked to show and not yet dismissed or failed (presented or not).
    bool ShowInProgress() const { return isShowingAd || handlersAttached_; }

    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const AdError& error);

    AdsContext& context_;
    bool handlersAttached_ = false;
};

} // namespace hr
