/*
 * Turns parameterless calls, such as those a scene button can make, into facade calls with the ad
 * unit and position filled in from MediationSettings. The component keeps no ad state: every ad
 * call looks the facade up again through AdsPlugin::Instance and does nothing when that returns
 * null. Interstitial placements share one helper, while the two banner calls first hide the
 * current banner and then load their own.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/data/GameConstants.h"
#include "services/analytics/AnalyticsService.h"

namespace hr {

AdsPlugin* AdsManager::Facade() { return AdsPlugin::Instance(engine()); }

void AdsManager::ShowInterstitial(const std::string& adUnitId) {
    if (AdsPlugin* plugin = Facade()) plugin->showInterstitialAd(adUnitId, false);
}

void AdsManager::ShowMainMenuInterstitialAd() { ShowInterstitial(MediationSettings::interstitialId_AfterMM); }
void AdsManager::ShowSelectionInterstitialAd() { ShowInterstitial(MediationSettings::interstitialId_Selection); }
void AdsManager::ShowSuccessInterstitialAd() { ShowInterstitial(MediationSettings::interstitialId_LevelComplete); }
void AdsManager::ShowFailInterstitialAd() { ShowInterstitial(MediationSettings::interstitialId_LevelFail); }
void AdsManager::ShowPauseInterstial() { ShowInterstitial(MediationSettings::interstitialId_LevelPause); }
void AdsManager::ShowExitInterstitial() { ShowInterstitial(MediationSettings::interstitialId_GameExit); }
// The inventory shares the main menu's ad unit, which is also the interstitial the facade loads
// once the service has started.
void AdsManager::ShowInventoryInterstitial() { ShowInterstitial(MediationSettings::interstitialId_AfterMM); }

void AdsManager::ShowCrossPromotionInterstitialAd() {
    SettingsStore& settings = engine().settings();
    const char* key = GameConstants::P_CrossPromotionInterstitialShowCount;
    // The count goes up before the facade is looked up, so a stored 4 becomes 5 even when there is
    // no facade to show anything.
    settings.setInt(key, settings.getInt(key, 0) + 1);
    if (AdsPlugin* plugin = Facade()) plugin->showInterstitialAd(MediationSettings::interstitialId_StaticCP1, true);
}

void AdsManager::ShowTopBanner() {
    AdsPlugin* plugin = Facade();
    if (!plugin) return;
    // Hiding comes first because the load may replace what counts as the current banner;
    // afterwards the old one could no longer be reached this way.
    plugin->HideCurrentBanner();
    plugin->LoadAdaptiveBannereAd(MediationSettings::adaptiveBannerAdUnitId, MediationSettings::adaptiveBannerAdPosition);
}

void AdsManager::ShowRectBanner() {
    AdsPlugin* plugin = Facade();
    if (!plugin) return;
    plugin->HideCurrentBanner();
    plugin->LoadRectangleAd(MediationSettings::rectangleAdUnitId, MediationSettings::rectangleAdPosition);
}

void AdsManager::HideBanner() {
    if (AdsPlugin* plugin = Facade()) plugin->HideCurrentBanner();
}

void AdsManager::LoadRewardedVideo() {
    if (AdsPlugin* plugin = Facade()) plugin->LoadRewardedVideoAd(MediationSettings::rewardedVideoId);
}

bool AdsManager::isRewardedAvailAble() {
    AdsPlugin* plugin = Facade();
    // False also stands for a missing facade, so a caller cannot tell that case from a video that
    // is not loaded.
    return plugin && plugin->IsRewardedVideoAdAvailable(MediationSettings::rewardedVideoId, true);
}

void AdsManager::InitiateAnalytics() {
    Log::warn("{}: Initializing() {}", AnalyticsService::Name, engine().platform().platformName());
    AnalyticsService::Initialize();
}

} // namespace hr
