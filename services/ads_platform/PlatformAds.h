#pragma once
#include "engine/core/Event.h"
#include "services/ads_platform/AdTypes.h"

#include <functional>

namespace hr {

// The ad objects of the ads service. The service keeps an object alive while it delivers one of
// its events, so a handler may drop the last reference to it.

/// A banner view for one ad unit, size and position.
class PlatformBanner {
public:
    virtual ~PlatformBanner() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual void setPosition(AdPosition position) = 0;

    Event<> loaded;
    Event<const AdError&> failedToLoad;
    Event<> opening;
    Event<> closed;
    Event<const AdRevenue&> paid;
};

/// A full-screen interstitial for one ad unit; loaded from a successful load until asked to show.
class PlatformInterstitial {
public:
    virtual ~PlatformInterstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    Event<> loaded;
    Event<const AdError&> failedToLoad;
    Event<> opening;
    Event<> closed;
    Event<const AdError&> failedToShow;
    Event<> impressionRecorded;
    Event<const AdRevenue&> paid;
};

/// A rewarded video for one ad unit; loaded from a successful load until asked to show.
class PlatformRewarded {
public:
    virtual ~PlatformRewarded() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    Event<> loaded;
    Event<const AdError&> failedToLoad;
    Event<> opening;
    Event<> closed;
    Event<const AdError&> failedToShow;
    Event<> impressionRecorded;
    Event<const AdReward&> earnedReward;
    Event<const AdRevenue&> paid;
};

/// A loaded rewarded interstitial; the service hands it over through a load completion.
class PlatformRewardedInterstitial {
public:
    virtual ~PlatformRewardedInterstitial() = default;
    /// Shows the ad; `onEarnedReward` runs when the viewer has earned the reward.
    virtual void show(std::function<void(const AdReward&)> onEarnedReward) = 0;

    Event<> presented;
    Event<const AdError&> failedToPresent;
    Event<> dismissed;
    Event<> impressionRecorded;
    Event<const AdRevenue&> paid;
};

/// A loaded app-open ad; the service hands it over through a load completion.
class PlatformAppOpenAd {
public:
    virtual ~PlatformAppOpenAd() = default;
    virtual void show() = 0;

    Event<> dismissed;
    Event<const AdError&> failedToPresent;
    Event<> presented;
    Event<> impressionRecorded;
    Event<const AdRevenue&> paid;
};

} // namespace hr
