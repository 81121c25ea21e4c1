/*
 * Keeps one facade alive across scene loads and passes the game's ad calls on to the full-screen,
 * banner and app-open managers. All of them work on one lazily built context holding the ads
 * platform, the main-thread queue, the clock and the loading screen, so any call may be the first.
 * InitiliazePlugin sets consent and starts the service; its completion callback marks the plugin
 * initialised, queues the remove-ads read and requests the first ads. From then on each frame runs
 * queued work and retries failed rewarded loads, and pausing or resuming the app hides or re-shows
 * ads.
 */
#include "game/ads/AdsPlugin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/DebugLog.h"
#include "services/ads_platform/AdsServiceHost.h"
#include "services/ads_platform/SimulatedAdsPlatform.h"

namespace hr {

AdsPlugin* AdsPlugin::Instance(Engine& engine) {
    if (AdsPlugin* recorded = _instance.get()) return recorded;
    // Reached only while nothing is recorded, for instance when a caller asks before the facade's
    // own onCreated has run. The find is recorded here, so later calls skip the scene search.
    AdsPlugin* found = engine.scenes().findComponent<AdsPlugin>();
    if (!found) return nullptr;
    _instance = found;
    engine.scenes().keepAcrossLoads(found->node());
    return found;
}

void AdsPlugin::onCreated() {
    // Instance may have recorded this same component already, which is why the second test
    // compares with this: only a different facade makes the node destroy itself. The duplicate
    // returns before Context, so it builds no second queue or set of managers.
    if (!_instance) {
        _instance = this;
        engine().scenes().keepAcrossLoads(node());
    } else if (_instance.get() != this) {
        node().destroy();
        return;
    }
    Context();
}

AdsContext& AdsPlugin::Context() {
    // Builds everything once, in dependency order: the context holds references to the platform
    // and the queue, so both must exist first, and the flows are constructed from the finished
    // context. The loading screen is held by reference too, so assigning LoadingScreen later still
    // reaches the managers.
    if (context_) return *context_;
    if (auto* host = engine().scenes().findComponent<AdsServiceHost>(true)) {
        platform_ = host->sharedPlatform();
    } else {
        Log::error("AdsPlugin: no ads service is running; no ad will fill this run");
        SimulatedAdsConfig silent;
        // With no service to share, a simulated platform that never fills stands in, so the
        // managers always have a platform to call. ownsPlatform_ tells onFrame to deliver its
        // events, since no host does.
        silent.mode = AdsMode::NoFill;
        platform_ = std::make_shared<SimulatedAdsPlatform>(silent);
        ownsPlatform_ = true;
    }
    queue_ = std::make_unique<MainThreadQueue>(engine().time());
    context_ = std::make_unique<AdsContext>(AdsContext{*platform_, *queue_, engine().platform().clock(), LoadingScreen});
    fullScreen_ = std::make_unique<FullScreenAdFlows>(*context_);
    banners_ = std::make_unique<BannerAdFlows>(*context_);
    return *context_;
}

FullScreenAdFlows& AdsPlugin::FullScreen() {
    // Called for its side effect: it creates fullScreen_ when this is the first use, so the
    // dereference below is valid. Banners relies on the same step.
    Context();
    return *fullScreen_;
}

BannerAdFlows& AdsPlugin::Banners() {
    Context();
    return *banners_;
}

AppOpenAdManager& AdsPlugin::AppOpenAds() {
    // Created apart from the other flows, on first request, so building the context alone does not
    // make an app-open manager.
    if (!appOpen_) appOpen_ = std::make_unique<AppOpenAdManager>(Context());
    return *appOpen_;
}

void AdsPlugin::onFrame() {
    // Nothing can be queued or loading before the context exists, and a frame should not be what
    // builds it.
    if (!context_) return;
    const double now = engine().time().unscaledTime();
    // Events go out before the queue runs, so work their handlers post is already queued when
    // RunDue looks. A shared platform is not pumped here.
    if (ownsPlatform_) platform_->deliverDueEvents(now);
    queue_->RunDue();
    // A video that did not fill is asked for again while the game runs, not only on the next request.
    if (fullScreen_) fullScreen_->RetryFailedRewardedLoads(now);
}

void AdsPlugin::InitiliazePlugin(bool userConsent) {
    AppOpenAds().LoadAd(true);
    // Requests built by CreateConsentAdRequest read this value, so it has to be set before the
    // completion callback starts the first loads.
    MediationSettings::userConsent = userConsent;
    AdsPlatform& platform = Context().platform;
    platform.setPauseAppDuringFullScreenAds(true);
    platform.skipAdapterStart();
    platform.setVideoNetworkConsent("gdpr.consent", userConsent);
    platform.setVideoNetworkConsent("privacy.consent", userConsent);
    // The callback can outlive this component, so it holds a Ref and does nothing if the facade is
    // gone by then.
    platform.start([self = Ref<AdsPlugin>(this)](const AdsStartStatus& status) {
        if (self) self->HandlePluginInitCompleteAction(status);
    });
    DebugLog::LogFormat("AdsPlugin: v{0} with consent: {1}", pluginVersion, DebugLog::Flag(userConsent));
}

void AdsPlugin::HandlePluginInitCompleteAction(const AdsStartStatus& initstatus) {
    DebugLog::Log("AdsPlugin: sdkInitialized()");
    MediationSettings::adsPluginInitialized = true;
    // The settings store is read on the main-thread queue, so the loads below still see the old value.
    Context().queue.Post([self = Ref<AdsPlugin>(this)] {
        if (self) self->ApplyRemoveAdsPref();
    });
    // The listener runs before the loads and their arguments are read after it, so ad units it
    // changes in MediationSettings apply to these first requests.
    if (onSDKInitAction) onSDKInitAction(initstatus);
    if (MediationSettings::pluginLogsEnabled) LogAdapterStates(initstatus);
    LoadAdaptiveBannereAd(MediationSettings::adaptiveBannerAdUnitId, MediationSettings::adaptiveBannerAdPosition);
    LoadInterstitialAd(MediationSettings::interstitialId_AfterMM);
    LoadRewardedVideoAd(MediationSettings::rewardedVideoId);
    LoadRewardedInterstitialAd(MediationSettings::rewardedInterstitialId);
}

void AdsPlugin::ApplyRemoveAdsPref() {
    // Only a stored 1 hides ads; a missing key reads as 0, and any other number such as 2 also
    // leaves them on.
    MediationSettings::hideAds = engine().settings().getInt(MediationSettings::removeAdsPrefKey, 0) == 1;
    DebugLog::LogFormat("AdsPlugin: initialiazePlugin_RemoveAdsPref-{0}", DebugLog::Flag(MediationSettings::hideAds));
}

void AdsPlugin::LogAdapterStates(const AdsStartStatus& initstatus) {
    for (const auto& [name, state] : initstatus.adapters) {
        // Every state other than NotReady is logged as initialised.
        if (state == AdapterState::NotReady) DebugLog::Log("Adapter: " + name + " not ready.");
        else DebugLog::Log("Adapter: " + name + " is initialized.");
    }
}

void AdsPlugin::onAppPaused(bool paused) {
    // Until the service has started, or once ads are removed, pauses and resumes are both ignored,
    // and shouldShowOpenAd keeps its value through them.
    if (!MediationSettings::adsPluginInitialized || MediationSettings::hideAds) return;
    if (paused) {
        DebugLog::LogFormat("AdsPlugin: OnApplicationPause: {0}", DebugLog::Flag(paused));
        HideCurrentBannerAtOnce();
        return;
    }
    DebugLog::Log("AdsPlugin: OnApplicationResume");
    ShowCurrentBannerOrOpenAd();
}

// Going to the background cannot wait for the next frame, so the service's banner is hidden directly.
void AdsPlugin::HideCurrentBannerAtOnce() {
    BannerAdManager* banner = currentBanner();
    if (!banner) return;
    // The manager's flags are changed by hand along with the direct hide, so its record agrees
    // with what the service's banner was told.
    banner->isShowingAd = false;
    banner->BannerShouldHide = true;
    banner->platformBanner().hide();
}

void AdsPlugin::ShowCurrentBannerOrOpenAd() {
    // A false shouldShowOpenAd skips the app-open ad for one resume. Starting from false, the
    // first resume re-shows the banner and sets the flag to true; the second shows an app-open ad
    // if one is available, and then leaves the banner alone. With the flag true but no ad ready,
    // the banner comes back instead.
    if (MediationSettings::shouldShowOpenAd && AppOpenAds().IsAdAvailable()) {
        AppOpenAds().ShowAdIfAvailable(nullptr);
        return;
    }
    MediationSettings::shouldShowOpenAd = true;
    if (BannerAdManager* banner = currentBanner()) banner->ShowBannerAd();
}

void AdsPlugin::LoadAdaptiveBannereAd(const std::string& adUnit, AdPosition position) {
    // Adaptive and rectangle loads pass on the number set for them on the scene object; the smart
    // and small loads below take none.
    Banners().LoadAdaptiveBannereAd(adUnit, position, lastSimpleBNFLR);
}

void AdsPlugin::LoadRectangleAd(const std::string& adUnit, AdPosition position) {
    Banners().LoadRectangleAd(adUnit, position, lastRectFLR);
}

void AdsPlugin::LoadSmartBannerAd(const std::string& adUnit, AdPosition position) {
    Banners().LoadSmartBannerAd(adUnit, position);
}

void AdsPlugin::LoadSmallBannerAd(const std::string& adUnit, AdPosition position) {
    Banners().LoadSmallBannerAd(adUnit, position);
}

void AdsPlugin::HideBannerAd(AdSize adSize) { Banners().HideBannerAd(adSize); }

void AdsPlugin::HideAllBannerAds() { Banners().HideAllBannerAds(); }

void AdsPlugin::DestroyBannerAd(AdSize adUnitSize) { Banners().DestroyBannerAd(adUnitSize); }

void AdsPlugin::HideCurrentBanner() { Banners().HideCurrentBanner(); }

float AdsPlugin::GetBannerHeight(const std::string&) {
    DebugLog::Log("AdsPlugin: GetBannerHeight(): Banner not init...");
    return 0;
}

float AdsPlugin::GetBannerWidth(const std::string&) {
    DebugLog::Log("AdsPlugin: GetBannerWidth(): Banner not init...");
    return 0;
}

// This and the calls below work before InitiliazePlugin in the sense that FullScreen builds what
// they need, but only InitiliazePlugin starts the service from here.
void AdsPlugin::LoadInterstitialAd(const std::string& adUnitId) { FullScreen().LoadInterstitialAd(adUnitId); }

void AdsPlugin::showInterstitialAd(const std::string& adUnitId, bool isCPAd) {
    FullScreen().showInterstitialAd(adUnitId, isCPAd);
}

bool AdsPlugin::IsInterstitialAdAvailable(const std::string& adUnitId, bool checkAnyInterstitialAdAvailable) {
    return FullScreen().IsInterstitialAdAvailable(adUnitId, checkAnyInterstitialAdAvailable);
}

void AdsPlugin::DestroyInterstitialAd(const std::string& adUnitId) { FullScreen().DestroyInterstitialAd(adUnitId); }

void AdsPlugin::LoadRewardedVideoAd(const std::string& adUnitId) { FullScreen().LoadRewardedVideoAd(adUnitId); }

bool AdsPlugin::IsRewardedVideoAdAvailable(const std::string& adUnitId, bool checkAnyRewardedAdAvailable) {
    return FullScreen().IsRewardedVideoAdAvailable(adUnitId, checkAnyRewardedAdAvailable);
}

void AdsPlugin::ShowRewardedVideo(const std::string& adUnitId, RewardedAdManager::CloseAction onRewardedAdCloseAction) {
    // The callback was taken by value, so it is moved on and must not be used here afterwards.
    FullScreen().ShowRewardedVideo(adUnitId, std::move(onRewardedAdCloseAction));
}

void AdsPlugin::LoadRewardedInterstitialAd(const std::string& adUnitId) {
    FullScreen().LoadRewardedInterstitialAd(adUnitId);
}

void AdsPlugin::ShowRewardedInterAd(const std::string& rewardedInterAdUnit,
                                    RewardedInterAdManager::CloseAction onRewardedInterCloseAction) {
    FullScreen().ShowRewardedInterAd(rewardedInterAdUnit, std::move(onRewardedInterCloseAction));
}

void AdsPlugin::DestroyRewardedInterAd() { FullScreen().DestroyRewardedInterAd(); }

// Even this query goes through FullScreen, so asking it first builds the context and the flows.
bool AdsPlugin::isRewadedInterAdAvailable() { return FullScreen().isRewadedInterAdAvailable(); }

} // namespace hr
