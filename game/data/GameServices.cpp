/*
 * Holds the services shared by the scenes, starts ads once, regrants owned unlocks and saves the
 * settings when the active scene changes.
 */
#include "game/data/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsPlugin.h"
#include "game/data/PurchaseGrants.h"
#include "services/purchases/PurchaseService.h"

namespace hr {

void GameServices::onCreated() {
    if (!instance) instance = this;
}

void GameServices::InitialiseAds(bool userConsent) {
    if (_adsRequested) return;
    // Set before the plugin check, so a missing plugin is warned about only once.
    _adsRequested = true;
    if (!adsPlugin) {
        Log::warn("GameServices: no ad plugin; the game runs without ads");
        return;
    }
    adsPlugin->InitiliazePlugin(userConsent);
}

void GameServices::RestorePurchases() {
    if (!purchases) return;
    // The callback holds a Ref, so an answer that arrives after this object is gone is dropped.
    purchases->restorePurchases([self = Ref<GameServices>(this)](const Product& owned) {
        if (!self || PurchaseGrants::IsUnlockGranted(owned.id, self->engine().settings())) return;
        Log::info("GameServices: restoring \"{}\"", owned.id);
        if (const std::function<void()> grant = PurchaseGrants::ForUnlock(owned.id)) grant();
    });
}

void GameServices::onFrame() {
    Scene* active = engine().scenes().activeScene();
    // The last scene starts empty, so the first active scene also triggers a flush.
    if (active == _lastActiveScene.get()) return;
    _lastActiveScene = active;
    engine().settings().flush();
}

} // namespace hr
