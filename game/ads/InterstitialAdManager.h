#pragma once
#include "engine/core/Ref.h"
#include "game/ads/AdsContext.h"

#include <functional>
#include <memory>
#include <string>

namespace hr {

/// One interstitial ad for one ad unit: its load and visibility state, the close action of the
/// current showing and the floor-chain hook.
class InterstitialAdManager : public Tracked {
public:
    /// Runs when the showing ends or fails, with the ad unit identifier.
    using CloseAction = std::function<void(const std::string& adUnitId)>;
    /// Floor mode: runs when a load fails, with this ad's floor index.
    using FloorFailureAction = std::function<void(int FLR)>;

    static constexpr const char* TAG = "InterstitialAdManager";

    /// Creates the service's interstitial at once.
    InterstitialAdManager(AdsContext& context, std::string adUnitId);
    ~InterstitialAdManager() override;

    bool isLoading = false;
    bool shouldShowAfterLoading = false;
    bool isShowingAd = false;
    std::string interstitialAdUnitId;
    CloseAction onAdCloseAction;
    FloorFailureAction onAdFailedToLoadAction;
    int flr_Value = -1;

    const std::string& getAdUnitId() const { return interstitialAdUnitId; }
    bool IsInterstitialAdLoading() const { return isLoading; }
    bool IsInterstitialAdLoaded() const;
    void ShouldShowAfterLoading(bool shoudShowAfterLoading) { shouldShowAfterLoading = shoudShowAfterLoading; }

    void LoadInterstitialAd();
    void LoadInterstitialAd(int FLR, FloorFailureAction onFLRInterstitialFailedToLoad);
    void ShowInterstitialAd(CloseAction onAdClosedAction);
    void DestroyInterstitialAd();

private:
    void CreateInterstitialAd();
    void onEnable();
    void onDisable();
    void RunCloseAction();

    void InterstitialAdLoaded();
    void InterstitialAdFailedToLoad(const AdError& error);
    void InterstitialAdOpening();
    void InterstitialAdClosed();
    void InterstitialAdFailedToShow(const AdError& error);
    void InterstitialAdRecordImp();

    AdsContext& context_;
    std::shared_ptr<PlatformInterstitial> interstitial_;
    bool handlersAttached_ = false;
};

} // namespace hr
