/*
 * Drives AdsManager against a scripted ads service and compares the exact calls that reach it, in
 * order. The fixture's plugin sits between the two: it creates ad objects at once but delays calls
 * on them to the next frame, so a test acts, runs a frame and then takes the log. The last test
 * leaves the plugin out, to show what AdsManager still does alone.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameConstants.h"
#include "services/analytics/AnalyticsService.h"

#include <functional>

namespace hr::test {
namespace {

class AdsManagerForwarding : public AdsFixture {
protected:
    // Sets the flag without the start-up loads, so the log holds just what the tested operation
    // causes.
    void SetUp() override { markInitialised(); }

    // Taking the log also empties it, so the next call reports new entries alone.
    CallLog callsOfNextFrame() {
        frame();
        return service->take();
    }

    // Built after the base fixture's constructor, so the plugin already exists in the scene.
    AdsManager& ads = scene.createRoot("AdsManager").addComponent<AdsManager>();
};

struct PlacementCase {
    const char* name;
    // A member pointer lets one test body run for each placement.
    void (AdsManager::*operation)();
    const char* adUnitId;
};

class InterstitialPlacements : public AdsManagerForwarding, public ::testing::WithParamInterface<PlacementCase> {};

// A first request finds nothing loaded, so it creates and loads instead of showing. For Success
// that gives "create interstitial B" and then "interstitial B load npa=0"; npa is 0 because the
// reset settings are left unchanged.
TEST_P(InterstitialPlacements, EachPlacementAsksForItsOwnIdentifier) {
    (ads.*GetParam().operation)();
    const std::string id = GetParam().adUnitId;
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create interstitial " + id, "interstitial " + id + " load npa=0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, InterstitialPlacements,
    ::testing::Values(PlacementCase{"MainMenu", &AdsManager::ShowMainMenuInterstitialAd, "A"},
                      PlacementCase{"Selection", &AdsManager::ShowSelectionInterstitialAd, "A"},
                      PlacementCase{"Success", &AdsManager::ShowSuccessInterstitialAd, "B"},
                      PlacementCase{"Fail", &AdsManager::ShowFailInterstitialAd, "B"},
                      PlacementCase{"Pause", &AdsManager::ShowPauseInterstial, "B"},
                      PlacementCase{"Exit", &AdsManager::ShowExitInterstitial, "A"},
                      PlacementCase{"Inventory", &AdsManager::ShowInventoryInterstitial, "A"},
                      PlacementCase{"CrossPromotion", &AdsManager::ShowCrossPromotionInterstitialAd, "C"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerForwarding, RectangleThenTopBannerHidesTheRectangleAndReshowsTheHiddenAdaptiveBanner) {
    ads.ShowTopBanner();
    frame();
    loadSucceeds(service->banner("ADAPTIVE"));
    ads.ShowRectBanner();
    // The log was not taken before, so it also holds the first banner's creation and load. "create
    // banner RECT" precedes the hide because creation is immediate while the hide waits for the
    // frame.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create banner ADAPTIVE", "banner ADAPTIVE load npa=0", "create banner RECT",
                                           "banner ADAPTIVE hide", "banner RECT load npa=0"}));
    loadSucceeds(service->banner("RECT"));

    ads.ShowTopBanner();
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"banner RECT hide", "banner ADAPTIVE position Bottom", "banner ADAPTIVE show"}));
    // The plugin must point back at the first banner, or the HideBanner() below would act on the
    // rectangle.
    EXPECT_EQ(plugin->currentBanner()->getAdUnitId(), "ADAPTIVE");
    EXPECT_EQ(service->banners.size(), 2u) << "no new adaptive banner";

    ads.HideBanner();
    EXPECT_EQ(callsOfNextFrame(), CallLog{"banner ADAPTIVE hide"});
}

TEST_F(AdsManagerForwarding, RewardedSteps) {
    // Asking is also what starts the load: no other call comes before service->rewarded() finds
    // the ad.
    EXPECT_FALSE(ads.isRewardedAvailAble());
    frame();
    loadSucceeds(service->rewarded("REWARDED"));
    EXPECT_TRUE(ads.isRewardedAvailAble());
    service->take();
    ads.LoadRewardedVideo();
    EXPECT_TRUE(callsOfNextFrame().empty()) << "already loaded";
}

TEST_F(AdsManagerForwarding, CrossPromotionRequestsAreCountedEvenWhenNothingShows) {
    // Starting from 4, two requests give 6, although neither ad has finished loading.
    engine.settings().setInt(GameConstants::P_CrossPromotionInterstitialShowCount, 4);
    ads.ShowCrossPromotionInterstitialAd();
    ads.ShowCrossPromotionInterstitialAd();
    EXPECT_EQ(engine.settings().getInt(GameConstants::P_CrossPromotionInterstitialShowCount), 6);
}

TEST_F(AdsManagerForwarding, InitiateAnalyticsWarnsWithServiceAndPlatformThenStartsTheService) {
    engine.platform().setPlatformName("Android");
    // The count outlives a single engine, so the test compares it with its value beforehand.
    const int startsBefore = AnalyticsService::InitializeCount();
    LogCapture capture;
    ads.InitiateAnalytics();
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.lines().front().level, LogLevel::Warning);
    EXPECT_EQ(capture.lines().front().text, std::string(AnalyticsService::Name) + ": Initializing() Android");
    EXPECT_EQ(AnalyticsService::InitializeCount(), startsBefore + 1);
    EXPECT_TRUE(AnalyticsService::IsInitialized());
}

// There is no AdsPlugin in this scene, and the settings are static, so they are reset by hand.
TEST(AdsManagerWithoutFacade, DoesNothingButCountAndStartAnalytics) {
    MediationSettings::ResetToInitialValues();
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Menu");
    auto service = std::make_shared<ScriptedAdsPlatform>();
    scene.createRoot("AdsService").addComponent<AdsServiceHost>(service);
    AdsManager& ads = scene.createRoot("AdsManager").addComponent<AdsManager>();
    const std::vector<std::function<void()>> operations = {
        [&] { ads.ShowMainMenuInterstitialAd(); }, [&] { ads.ShowTopBanner(); }, [&] { ads.ShowRectBanner(); },
        [&] { ads.HideBanner(); },                 [&] { ads.LoadRewardedVideo(); }, [&] { ads.ShowExitInterstitial(); }};
    for (const auto& operation : operations) operation();
    ads.ShowCrossPromotionInterstitialAd();
    // Gives delayed calls time to arrive, so the empty log proves that none were queued.
    engine.runFrames(2);
    EXPECT_FALSE(ads.isRewardedAvailAble());
    EXPECT_TRUE(service->log->empty());
    // Of the seven operations just the cross promotion is counted, and that works without the
    // plugin.
    EXPECT_EQ(engine.settings().getInt(GameConstants::P_CrossPromotionInterstitialShowCount), 1);
}

} // namespace
} // namespace hr::test
