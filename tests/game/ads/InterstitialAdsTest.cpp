/*
 * Exercises interstitials from request to close: loading, showing, falling back to another loaded
 * ad, and replacing a used one. The plugin keeps one manager per ad unit in a table, and loads and
 * shows are queued, so their calls appear in the log only after a frame. Managers are created
 * immediately, which is why tests can inspect one right after asking for it. The
 * InterstitialFloorMode tests turn to the list of floors, where a failed load tries the next
 * identifier and a placement's own unit is not used, apart from the cross-promotion one.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"

namespace hr::test {
namespace {

class InterstitialAds : public AdsFixture {
protected:
    void SetUp() override { markInitialised(); }

    InterstitialAdManager* manager(const std::string& adUnitId) {
        return plugin->FullScreen().interstitials().Find(adUnitId);
    }

    /// Asks for the ad, lets its load go out and answers it.
    void loaded(const std::string& adUnitId) {
        // If a load for this unit is already under way, the request does nothing and the answer
        // below completes that earlier load.
        plugin->LoadInterstitialAd(adUnitId);
        frame();
        loadSucceeds(service->interstitial(adUnitId));
    }

    CallLog callsOfNextFrame() {
        frame();
        return service->take();
    }
};

TEST_F(InterstitialAds, TwoLoadsInOneFrameBothReachTheService) {
    plugin->LoadInterstitialAd("A");
    // The guard against double loading reads isLoading, which is still false in this frame. Both
    // requests therefore queue a load, though they share one manager and one create; only the
    // third request, after the frame, is refused.
    plugin->LoadInterstitialAd("A");
    EXPECT_FALSE(manager("A")->isLoading) << "set only when the queued step runs";
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create interstitial A", "interstitial A load npa=0", "interstitial A load npa=0"}));
    EXPECT_TRUE(manager("A")->isLoading);
    plugin->LoadInterstitialAd("A");
    EXPECT_TRUE(callsOfNextFrame().empty());
}

TEST_F(InterstitialAds, LoadingALoadedAdClearsAStaleLoadingFlag) {
    loaded("A");
    // Sets by hand the state of a loaded ad whose flag was left on; the refused load is what puts
    // it right.
    manager("A")->isLoading = true;
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    plugin->LoadInterstitialAd("A");
    EXPECT_TRUE(capture.contains("InterstitialAdManager LoadInterstitialAd(): ....Already Loaded....-A"));
    EXPECT_FALSE(manager("A")->isLoading);
}

TEST_F(InterstitialAds, AShownAdIsReplacedWhenItClosesOrFailsToShow) {
    // The second round works on the replacement made in the first. Its load already went out in
    // the frame at the end of that round, so loaded only has to answer it.
    for (bool showFails : {false, true}) {
        loaded("A");
        plugin->showInterstitialAd("A", false);
        // Empties the log of the create and load calls. The show is not lost, because it waits for
        // the next frame.
        service->take();
        EXPECT_EQ(callsOfNextFrame(), CallLog{"interstitial A show"});
        auto shown = service->interstitial("A");
        if (showFails) fire(shown, &PlatformInterstitial::failedToShow, AdError{"gone"});
        else fire(shown, &PlatformInterstitial::closed);

        EXPECT_NE(manager("A"), nullptr);
        // The new object exists before any frame has run; the destroy of the old one and the new
        // load follow in the next frame.
        EXPECT_NE(service->interstitial("A"), shown) << (showFails ? "failed show" : "close");
        EXPECT_EQ(callsOfNextFrame(), (CallLog{"create interstitial A", "interstitial A destroy", "interstitial A load npa=0"}));
    }
}

TEST_F(InterstitialAds, APlacementStillLoadingFallsBackToAnotherLoadedAd) {
    loaded("A");
    plugin->LoadInterstitialAd("B");
    frame();
    service->take();
    ASSERT_TRUE(manager("B")->isLoading);

    plugin->showInterstitialAd(MediationSettings::interstitialId_LevelComplete, false);
    EXPECT_EQ(callsOfNextFrame(), CallLog{"interstitial A show"});
    // Closing replaces the ad that was on screen, not the one the placement asked for: A is
    // created anew and B is left alone.
    fire(service->interstitial("A"), &PlatformInterstitial::closed);
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create interstitial A", "interstitial A destroy", "interstitial A load npa=0"}));
    EXPECT_TRUE(manager("B")->isLoading) << "the level-complete ad keeps loading";
}

TEST_F(InterstitialAds, TheCrossPromotionPlacementShowsOnlyItsOwnAd) {
    loaded("A");
    service->take();
    // With true the placement must show its own ad, so the loaded A is passed over. This first
    // request only starts the load, and a second one is needed once C has loaded.
    plugin->showInterstitialAd("C", true);
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create interstitial C", "interstitial C load npa=0"}));

    loadSucceeds(service->interstitial("C"));
    plugin->showInterstitialAd("C", true);
    EXPECT_EQ(callsOfNextFrame(), CallLog{"interstitial C show"});
}

TEST_F(InterstitialAds, ANormalPlacementMayFallBackToTheCrossPromotionAd) {
    loaded("C");
    service->take();
    plugin->showInterstitialAd("A", false);
    // One request does two things: it starts loading the unit asked for and shows a loaded ad in
    // its stead.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create interstitial A", "interstitial A load npa=0", "interstitial C show"}));
}

TEST_F(InterstitialAds, TheFallbackTakesTheFirstLoadedAdInTableOrderAfterRemovals) {
    plugin->LoadInterstitialAd("A");
    plugin->LoadInterstitialAd("B");
    plugin->LoadInterstitialAd("C");
    plugin->DestroyInterstitialAd("B");
    // The table order is now A, D, C. A has not loaded, so the search stops at D, although C was
    // added earlier and its load was answered first.
    plugin->LoadInterstitialAd("D"); // takes the place B left
    frame();
    loadSucceeds(service->interstitial("C"));
    loadSucceeds(service->interstitial("D"));
    service->take();

    plugin->showInterstitialAd("A", false);
    EXPECT_EQ(callsOfNextFrame(), CallLog{"interstitial D show"});
}

TEST_F(InterstitialAds, WithAdsRemovedTheManagerRefusesLoadsAndShows) {
    loaded("A");
    service->take();
    MediationSettings::hideAds = true;
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    InterstitialAdManager& ad = *manager("A");
    // Calls the manager directly to test its own check of hideAds, whatever the plugin may do
    // before it. The ad is loaded, so only the setting can stop the show.
    ad.LoadInterstitialAd();
    ad.ShowInterstitialAd(nullptr);
    EXPECT_TRUE(capture.contains("InterstitialAdManager LoadInterstitialAd(): ....Hide Ads Enabled....-A"));
    EXPECT_TRUE(callsOfNextFrame().empty());
}

TEST_F(InterstitialAds, WhileOnScreenItRefusesToLoad) {
    loaded("A");
    plugin->showInterstitialAd("A", false);
    frame();
    fire(service->interstitial("A"), &PlatformInterstitial::opening);
    service->take();
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    manager("A")->LoadInterstitialAd();
    EXPECT_TRUE(capture.contains("Can't load, Ad Already Visible....-A"));
    EXPECT_TRUE(callsOfNextFrame().empty());
    EXPECT_FALSE(MediationSettings::shouldShowOpenAd);
}

TEST_F(InterstitialAds, AskedToShowAfterLoadingItShowsWithTheStoredCloseActionOnceLoaded) {
    plugin->LoadInterstitialAd("A");
    frame();
    InterstitialAdManager& ad = *manager("A");
    std::vector<std::string> closed;
    ad.onAdCloseAction = [&](const std::string& id) { closed.push_back(id); };
    // The request is used up by the load report: the flag drops at once, the show is queued for
    // the next frame, and the close action stored beforehand is the one that runs at the end.
    ad.ShouldShowAfterLoading(true);
    service->take();

    loadSucceeds(service->interstitial("A"));
    EXPECT_FALSE(ad.shouldShowAfterLoading);
    EXPECT_EQ(callsOfNextFrame(), CallLog{"interstitial A show"});
    fire(service->interstitial("A"), &PlatformInterstitial::closed);
    EXPECT_EQ(closed, std::vector<std::string>{"A"});
}

class InterstitialFloorMode : public InterstitialAds {
protected:
    void SetUp() override {
        InterstitialAds::SetUp();
        MediationSettings::flrModeEnabled_Interstitial = true;
    }
};

TEST_F(InterstitialFloorMode, TheShippedEmptyFloorsAreEachTriedOnceThenTheChainStops) {
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    plugin->LoadInterstitialAd(MediationSettings::interstitialId_AfterMM);
    for (int floor = 0; floor < 3; ++floor) {
        EXPECT_EQ(callsOfNextFrame().back(), "interstitial  load npa=0") << floor;
        // The floors share one table entry, so flr_Value is what tells them apart: it reads 0, 1,
        // then 2, and the third failure ends the chain instead of starting again.
        EXPECT_EQ(manager("")->flr_Value, floor);
        loadFails(service->interstitial(""));
    }
    EXPECT_TRUE(callsOfNextFrame().empty());
    EXPECT_TRUE(capture.contains("AdsPlugin: onFLRInterstitialFailedToLoad(): with AdUnit: 3"));
    EXPECT_EQ(plugin->FullScreen().interstitials().Count(), 1u) << "the three empty floors share one entry";
}

TEST_F(InterstitialFloorMode, EachFloorReportsItsOwnIndexAndTheChainRestartsAtZero) {
    MediationSettings::flr_InterstitialIds = {"F0", "F1", "F2"};
    plugin->LoadInterstitialAd("A");
    frame();
    loadFails(service->interstitial("F0"));
    frame();
    EXPECT_EQ(manager("F1")->flr_Value, 1);
    loadFails(service->interstitial("F1"));
    frame();
    EXPECT_EQ(manager("F2")->flr_Value, 2);
    EXPECT_EQ(manager("A"), nullptr) << "floor mode never falls back to a placement identifier";
    service->take();

    // F2 is still loading, yet a new request begins at F0 again. The failed manager of F0 is still
    // in the table, so the log has a load without a create.
    plugin->LoadInterstitialAd("B");
    EXPECT_EQ(callsOfNextFrame(), CallLog{"interstitial F0 load npa=0"});
}

TEST_F(InterstitialFloorMode, OutsideFloorModeAManagerHasNoFloor) {
    // Switched off after the setup: the mode is read when an ad is requested. Without a floor the
    // index is -1 and no failure action is set, so a failed load starts no chain.
    MediationSettings::flrModeEnabled_Interstitial = false;
    plugin->LoadInterstitialAd("A");
    EXPECT_EQ(manager("A")->flr_Value, -1);
    EXPECT_FALSE(manager("A")->onAdFailedToLoadAction);
}

TEST_F(InterstitialFloorMode, ShowingAnyPlacementShowsTheFirstLoadedAdWithoutReplacingIt) {
    MediationSettings::flr_InterstitialIds = {"F0", "F1", "F2"};
    plugin->LoadInterstitialAd("A");
    frame();
    loadSucceeds(service->interstitial("F0"));
    service->take();
    // The placement only triggers the show; which ad appears depends on what the floors have
    // loaded.
    plugin->showInterstitialAd(MediationSettings::interstitialId_LevelPause, false);
    EXPECT_EQ(callsOfNextFrame(), CallLog{"interstitial F0 show"});
    // In normal mode a close creates and loads a replacement. Here the used manager simply stays
    // in the table until something asks for a load again.
    fire(service->interstitial("F0"), &PlatformInterstitial::closed);
    EXPECT_TRUE(callsOfNextFrame().empty()) << "no close action: nothing is reloaded";
    EXPECT_NE(manager("F0"), nullptr);
}

TEST_F(InterstitialFloorMode, TheCrossPromotionPlacementStaysOutOfTheChain) {
    plugin->LoadInterstitialAd("C");
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create interstitial C", "interstitial C load npa=0"}));
}

} // namespace
} // namespace hr::test
