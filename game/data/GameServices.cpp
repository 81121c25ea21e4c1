#include "game/data/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsPlugin.h"

namespace hr {

void GameServices::onCreated() {
    if (!instance) instance = this;
}

void GameServices::InitialiseAds(bool userConsent) {
    if (_adsRequested) return;
    _adsRequested = true;
    if (!adsPlugin) {
        Log::warn("GameServices: no ad plugin; the game runs without ads");
        return;
    }
    adsPlugin->InitiliazePlugin(userConsent);
}

void GameServices::onFrame() {
    Scene* active = engine().scenes().activeScene();
    if (active == _lastActiveScene.get()) return;
    _lastActiveScene = active;
    engine().settings().flush();
}

} // namespace hr
