/*
 * Declares one class per ad format, each holding the shared network and an ad unit id. Banner,
 * interstitial and rewarded objects are created empty and filled by load; the rewarded
 * interstitial and the app-open ad have no load, because the platform creates them only after its
 * own load roll has succeeded. The strong pointer to the network keeps the queue and the chances
 * alive for as long as an ad object exists.
 */
#pragma once
#include "services/ads_platform/PlatformAds.h"
#include "services/ads_platform/SimulatedAdsNetwork.h"

#include <memory>
#include <string>

namespace hr {

// The ad objects of the simulated service. Every answer is queued on the network and holds the
// object weakly, so an object dropped by the game simply hears nothing more.

class SimulatedBanner : public PlatformBanner, public std::enable_shared_from_this<SimulatedBanner> {
public:
    // Must be owned by a shared_ptr, as createBanner arranges with make_shared: otherwise
    // weak_from_this is empty and a queued answer would find no object to reach.
    SimulatedBanner(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId, AdSize size,
                    AdPosition position);
    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;
    void setPosition(AdPosition position) override;

private:
    void redraw();

    std::shared_ptr<SimulatedAdsNetwork> network_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    // Has no initial value here, so the constructor has to set it.
    int bannerId_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

class SimulatedInterstitial : public PlatformInterstitial,
                              public std::enable_shared_from_this<SimulatedInterstitial> {
public:
    SimulatedInterstitial(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId);
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    // Clearing loaded_ makes isLoaded answer false at once, without waiting for the queue.
    void destroy() override { destroyed_ = true; loaded_ = false; }

private:
    std::shared_ptr<SimulatedAdsNetwork> network_;
    std::string adUnitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

class SimulatedRewarded : public PlatformRewarded, public std::enable_shared_from_this<SimulatedRewarded> {
public:
    SimulatedRewarded(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId);
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

private:
    std::shared_ptr<SimulatedAdsNetwork> network_;
    std::string adUnitId_;
    bool loaded_ = false;
};

class SimulatedRewardedInterstitial : public PlatformRewardedInterstitial,
                                      public std::enable_shared_from_this<SimulatedRewardedInterstitial> {
public:
    SimulatedRewardedInterstitial(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId);
    void show(std::function<void(const AdReward&)> onEarnedReward) override;

private:
    std::shared_ptr<SimulatedAdsNetwork> network_;
    std::string adUnitId_;
    bool shown_ = false; // one showing per loaded ad
};

class SimulatedAppOpenAd : public PlatformAppOpenAd, public std::enable_shared_from_this<SimulatedAppOpenAd> {
public:
    SimulatedAppOpenAd(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId);
    void show() override;

private:
    std::shared_ptr<SimulatedAdsNetwork> network_;
    std::string adUnitId_;
    // No loaded_ flag stands beside it, since the object exists only after its load succeeded.
    bool shown_ = false;
};

} // namespace hr
