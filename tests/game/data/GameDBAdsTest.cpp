/*
 * Runs the GameDB grants against a live banner, with a simulated ads platform set to fill its ads,
 * and reads the banner manager's flags afterwards. The fixture starts the service, plugin and
 * database in one scene; each test then loads a banner, waits for it to show and calls the grants.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/MediationSettings.h"
#include "game/data/GameDB.h"
#include "services/ads_platform/AdsServiceHost.h"
#include "services/ads_platform/SimulatedAdsPlatform.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

// The ad-removal grants take the banner off screen at once, over a service that fills every ad.
struct GameDBAdsTest : ::testing::Test {
    // MediationSettings is static, so it is reset before use and again in the destructor to keep
    // the ad unit id out of other tests.
    GameDBAdsTest() {
        MediationSettings::ResetToInitialValues();
        MediationSettings::adaptiveBannerAdUnitId = "BANNER";
        SimulatedAdsConfig config;
        config.mode = AdsMode::Fill;
        scene.createRoot("AdsService").addComponent<AdsServiceHost>(std::make_shared<SimulatedAdsPlatform>(config));
        plugin = &scene.createRoot("AdsPlugin").addComponent<AdsPlugin>();
        db = &scene.createRoot("GameDB").addComponent<GameDB>();
        plugin->InitiliazePlugin(true);
        engine.runFrames(240); // service start and the first banner load
    }
    ~GameDBAdsTest() override { MediationSettings::ResetToInitialValues(); }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Store");
    AdsPlugin* plugin = nullptr;
    GameDB* db = nullptr;
};

TEST_F(GameDBAdsTest, AdRemovalGrantsHideTheBannerOnScreen) {
    for (void (GameDB::*grant)() : {&GameDB::OnCompleteRemoveAds, &GameDB::OnCompleteAllGame}) {
        // Loaded anew on each pass, because the grant of the pass before has hidden the banner.
        plugin->LoadAdaptiveBannereAd("BANNER", AdPosition::Bottom);
        engine.runFrames(120);
        ASSERT_NE(plugin->currentBanner(), nullptr);
        ASSERT_TRUE(plugin->currentBanner()->isShowingAd);

        (db->*grant)();
        // No frame runs between the grant and this check, so the hiding has to happen inside the
        // grant call itself.
        EXPECT_FALSE(plugin->currentBanner()->isShowingAd);
        EXPECT_TRUE(plugin->currentBanner()->BannerShouldHide);
    }
}

TEST_F(GameDBAdsTest, OtherGrantsLeaveTheBannerOnScreen) {
    plugin->LoadAdaptiveBannereAd("BANNER", AdPosition::Bottom);
    engine.runFrames(120);
    ASSERT_NE(plugin->currentBanner(), nullptr);
    db->OnCompleteAllCars();
    db->OnCompleteAllLevels();
    EXPECT_TRUE(plugin->currentBanner()->isShowingAd);
}

} // namespace
} // namespace hr
