#pragma once
#include "ScriptedAdsPlatform.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "services/ads_platform/AdsServiceHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace hr::test {

/// An engine with a scripted ads service and the ad facade on their own nodes; the account
/// settings get short test identifiers (A, B and C are the shared interstitial units).
class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        MediationSettings::ResetToInitialValues();
        MediationSettings::openAdId = "OPEN";
        MediationSettings::adaptiveBannerAdUnitId = "ADAPTIVE";
        MediationSettings::rectangleAdUnitId = "RECT";
        MediationSettings::rewardedVideoId = "REWARDED";
        MediationSettings::rewardedInterstitialId = "REWARDED-INTER";
        MediationSettings::interstitialId_AfterMM = "A";
        MediationSettings::interstitialId_Selection = "A";
        MediationSettings::interstitialId_GameExit = "A";
        MediationSettings::interstitialId_LevelComplete = "B";
        MediationSettings::interstitialId_LevelFail = "B";
        MediationSettings::interstitialId_LevelPause = "B";
        MediationSettings::interstitialId_StaticCP1 = "C";
        MediationSettings::interstitialId_StaticCP2 = "C";
        engine.platform().clock().setFixed(std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50));
        scene.createRoot("AdsService").addComponent<AdsServiceHost>(service);
        plugin = &scene.createRoot("AdsPlugin").addComponent<AdsPlugin>();
    }
    ~AdsFixture() override { MediationSettings::ResetToInitialValues(); }

    void frame() { engine.frame(1.0f / 60.0f); }

    /// Marks the plugin initialised without the start-up loads, for tests of single operations.
    void markInitialised() { MediationSettings::adsPluginInitialized = true; }

    /// Consent, the service's start and the frame that reads the remove-ads flag.
    void initialise(bool consent = true) {
        plugin->InitiliazePlugin(consent);
        service->completeStart();
        frame();
    }

    void advanceClock(std::chrono::system_clock::duration by) { engine.platform().clock().advance(by); }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Ads");
    std::shared_ptr<ScriptedAdsPlatform> service = std::make_shared<ScriptedAdsPlatform>();
    AdsPlugin* plugin = nullptr;
};

} // namespace hr::test
