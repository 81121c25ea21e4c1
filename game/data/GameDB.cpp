#include "game/data/GameDB.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsPlugin.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"

namespace hr {

namespace {

// Banners on screen go at once; the plugin itself only rereads the flag at its next start.
void hideAllBanners(Engine& engine) {
    if (AdsPlugin* ads = AdsPlugin::Instance(engine)) ads->HideAllBannerAds();
}

// A paid unlock must survive the game being killed right after the purchase.
void saveGrant(Engine& engine) { engine.settings().flush(); }

} // namespace

void GameDB::onCreated() {
    // Each scene's copy takes over once the previous one is gone; a second live one stays passive.
    if (!instance) instance = this;
}

void GameDB::OnCompleteAllCars() {
    engine().settings().setInt(GameConstants::P_UnlockAllCars, 1);
    saveGrant(engine());
    AnalyticsWrapper::LogDesignEvent("IAP:Purchased:UnlockAllCars");
    OnUnlockGranted.invoke();
}

void GameDB::OnCompleteRemoveAds() {
    engine().settings().setInt(GameConstants::P_RemoveAds, 1);
    saveGrant(engine());
    hideAllBanners(engine());
    AnalyticsWrapper::LogDesignEvent("IAP:Purchased:RemoveAds");
    OnUnlockGranted.invoke();
}

void GameDB::OnCompleteAllGame() {
    SettingsStore& store = engine().settings();
    store.setInt(GameConstants::P_UnlockEverything, 1);
    store.setInt(GameConstants::P_RemoveAds, 1);
    store.setInt(GameConstants::P_UnlockAllCars, 1);
    store.setInt(GameConstants::P_UnlockAllLevels, 1);
    saveGrant(engine());
    hideAllBanners(engine());
    AnalyticsWrapper::LogDesignEvent("IAP:Purchased:UnlockAllGame");
    OnUnlockGranted.invoke();
}

void GameDB::OnCompleteAllLevels() {
    engine().settings().setInt(GameConstants::P_UnlockAllLevels, 1);
    saveGrant(engine());
    AnalyticsWrapper::LogDesignEvent("IAP:Purchased:UnlockAllLevels");
    OnUnlockGranted.invoke();
}

} // namespace hr
