/*
 * Follows banners from the request through the plugin to the calls that reach the scripted
 * service. Requests, shows and hides end in platform calls that are read after running a frame,
 * while load results are fired by hand and change the manager's flags directly. The first tests
 * use normal mode, where a table keeps the banners and the plugin points at a current one. The
 * BannerFloorChains tests switch on floor mode, where a failed load moves on to the next
 * identifier of a list. Expected logs are compared in full, so the order of the calls is part of
 * what is checked.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"

namespace hr::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class BannerAds : public AdsFixture {
protected:
    void SetUp() override { markInitialised(); }

    /// Requests the adaptive banner and lets its load go out; the calls so far are forgotten.
    std::shared_ptr<ScriptedBanner> requestAdaptive(const std::string& adUnit = "ADAPTIVE") {
        plugin->LoadAdaptiveBannereAd(adUnit, AdPosition::Bottom);
        frame();
        service->take();
        return service->banner(adUnit);
    }

    CallLog callsOfNextFrame() {
        frame();
        return service->take();
    }
};

struct RefreshCase {
    const char* name;
    std::chrono::seconds sinceLoad;
    bool loadFailed;
    bool expectNewRequest;
};

// BannerAds already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class BannerRefresh : public BannerAds, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(BannerRefresh, ShownAgainAfterTwoWholeMinutesOrAFailureItRequestsFreshContent) {
    auto banner = requestAdaptive();
    if (GetParam().loadFailed) loadFails(banner);
    else loadSucceeds(banner);
    // Ages the content after the load has reported, since the refresh decision depends on the time
    // passed since then.
    advanceClock(GetParam().sinceLoad);

    plugin->currentBanner()->ShowBannerAd();
    // When a refresh is due, the load goes out before the show in the same frame; the banner is
    // shown without waiting for the new content.
    const CallLog expected = GetParam().expectNewRequest ? CallLog{"banner ADAPTIVE load npa=0", "banner ADAPTIVE show"}
                                                         : CallLog{"banner ADAPTIVE show"};
    EXPECT_EQ(callsOfNextFrame(), expected);
    EXPECT_EQ(plugin->currentBanner()->isAdFailed, GetParam().loadFailed) << "the refresh leaves the flags alone";
}

// The limit is inclusive: 119 seconds is still fresh, 120 seconds asks again. A failed load asks
// again even at age zero.
INSTANTIATE_TEST_SUITE_P(Ages, BannerRefresh,
                         ::testing::Values(RefreshCase{"OneMinute59", minutes(1) + seconds(59), false, false},
                                           RefreshCase{"TwoMinutes", minutes(2), false, true},
                                           RefreshCase{"AnHourAndMore", hours(1) + minutes(5), false, true},
                                           RefreshCase{"FailedJustNow", seconds(0), true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerAds, ABannerThatNeverLoadedCountsAsVeryOld) {
    requestAdaptive(); // its load has not answered yet
    // With no load time recorded, the banner counts as past the refresh limit, so a second load
    // goes out although the first is still unanswered.
    plugin->currentBanner()->ShowBannerAd();
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"banner ADAPTIVE load npa=0", "banner ADAPTIVE show"}));
}

TEST_F(BannerAds, HiddenWhileLoadingItIsHiddenAgainOnceLoaded) {
    auto banner = requestAdaptive();
    BannerAdManager& manager = *plugin->currentBanner();
    // The hide is sent at once and also remembered, so the load report sends it a second time and
    // leaves isShowingAd false.
    manager.HideBannerAd();
    EXPECT_EQ(callsOfNextFrame(), CallLog{"banner ADAPTIVE hide"});

    loadSucceeds(banner);
    EXPECT_FALSE(manager.isShowingAd);
    EXPECT_FALSE(manager.isLoading);
    EXPECT_EQ(callsOfNextFrame(), CallLog{"banner ADAPTIVE hide"});
}

TEST_F(BannerAds, ShownWhileLoadingItIsMarkedShownOnlyWhenTheLoadReports) {
    auto banner = requestAdaptive();
    BannerAdManager& manager = *plugin->currentBanner();
    manager.HideBannerAd();
    // Showing takes back the remembered hide immediately, but isShowingAd waits for the load
    // report, so callers cannot read it as "show was requested".
    manager.ShowBannerAd();
    EXPECT_FALSE(manager.BannerShouldHide);
    EXPECT_FALSE(manager.isShowingAd);
    loadSucceeds(banner);
    EXPECT_TRUE(manager.isShowingAd);
}

TEST_F(BannerAds, ARequestForAVisibleBannerReplacesIt) {
    auto first = requestAdaptive();
    loadSucceeds(first);
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;

    plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
    EXPECT_TRUE(capture.contains("AdsPlugin: RequestBannerAd: ....Cleaning Old Instance and Creating New....- ADAPTIVE"));
    // The replacement is created before the old banner is destroyed, and its load comes last. The
    // table still counts one entry afterwards, so the new banner took over the old one's key.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create banner ADAPTIVE", "banner ADAPTIVE destroy", "banner ADAPTIVE load npa=0"}));
    EXPECT_NE(service->banner("ADAPTIVE"), first);
    EXPECT_EQ(plugin->Banners().banners().Count(), 1u);
}

TEST_F(BannerAds, AHiddenBannerIsShownAgainWithItsOwnIdentifierAndPosition) {
    auto first = requestAdaptive();
    loadSucceeds(first);
    plugin->HideAllBannerAds();
    frame();
    service->take();

    // A hidden banner is reused, not recreated: the unit OTHER from this request is ignored, while
    // the banner made at Bottom is moved to Top, the position named here. It loaded moments ago,
    // so no refresh load is sent with the show.
    plugin->LoadAdaptiveBannereAd("OTHER", AdPosition::Top);
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"banner ADAPTIVE position Top", "banner ADAPTIVE show"}));
    EXPECT_EQ(plugin->currentBanner()->getAdUnitId(), "ADAPTIVE");
    EXPECT_TRUE(plugin->currentBanner()->isShowingAd);
}

TEST_F(BannerAds, AFailedBannerIsReplacedByTheNextRequestForItsSize) {
    loadFails(requestAdaptive());
    plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
    // A failed banner is not reused as a hidden one is; the next request goes through the same
    // create, destroy and load as for a visible banner.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create banner ADAPTIVE", "banner ADAPTIVE destroy", "banner ADAPTIVE load npa=0"}));
}

TEST_F(BannerAds, AnEmptyIdentifierIsRefusedAndTheCurrentBannerKept) {
    requestAdaptive();
    BannerAdManager* current = plugin->currentBanner();
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    // The identifier is checked before anything changes, so the current banner stays the same
    // object and no call is queued.
    plugin->LoadSmallBannerAd("", AdPosition::Top);
    EXPECT_TRUE(capture.contains("AdsPlugin: RequestBannerAd(): AdUnit Id can not be Null"));
    EXPECT_EQ(plugin->currentBanner(), current);
    EXPECT_TRUE(callsOfNextFrame().empty());
}

TEST_F(BannerAds, DestroyingTheCurrentBannersSizeLeavesCurrentPointingAtIt) {
    requestAdaptive();
    BannerAdManager* current = plugin->currentBanner();
    plugin->DestroyBannerAd(BannerAdFlows::AdaptiveSize());
    frame();
    frame(); // the table's reference is let go a frame later; the current one still holds it
    EXPECT_EQ(service->take(), CallLog{"banner ADAPTIVE destroy"});
    // The raw pointer stays usable only because the plugin's current reference still owns the
    // manager after the table has dropped it.
    EXPECT_EQ(plugin->currentBanner(), current);
    EXPECT_EQ(plugin->Banners().banners().Count(), 0u);
    plugin->HideCurrentBanner(); // hiding a destroyed banner is harmless
    EXPECT_TRUE(current->BannerShouldHide);
}

class BannerFloorChains : public BannerAds {
protected:
    void SetUp() override {
        // The base setup marks the plugin as initialised and has to be called by hand, as this
        // override replaces it.
        BannerAds::SetUp();
        MediationSettings::flrModeEnabled_Banner = true;
        MediationSettings::flr_SimpleBannerIds = {"F0", "F1", "F2"};
        MediationSettings::flr_RectangleIds = {"R0", "R1", "R2"};
        MediationSettings::simpleBannerAdUnitId = "SIMPLE";
        // Both configured positions differ from the Bottom that most chain tests request, so an
        // expected Top or Center shows that the setting was used and not the argument.
        MediationSettings::adaptiveBannerAdPosition = AdPosition::Top;
        MediationSettings::rectangleAdPosition = AdPosition::Center;
    }

    /// Lets every floor of the chain fail in turn; the calls of each step, in order.
    CallLog failEveryFloor(const std::vector<std::string>& ids) {
        // The first frame sends the opening load. After that each round fails one banner and runs
        // a frame, so the next floor's load is out before that floor is failed; the identifiers
        // must therefore come in chain order.
        CallLog calls = callsOfNextFrame();
        for (const std::string& id : ids) {
            loadFails(service->banner(id));
            for (const std::string& call : callsOfNextFrame()) calls.push_back(call);
        }
        return calls;
    }
};

TEST_F(BannerFloorChains, AdaptiveChainTriesEachFloorThenFallsBackToTheStandardBanner) {
    plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
    const CallLog calls = failEveryFloor({"F0", "F1", "F2"});
    // Each failure creates the next banner, hides the failed one and loads the new one. Three
    // floors give three such steps, the last of them leading to SIMPLE; the requested unit
    // ADAPTIVE is never used.
    EXPECT_EQ(calls, (CallLog{"create banner F0", "banner F0 load npa=0",
                              "create banner F1", "banner F0 hide", "banner F1 load npa=0",
                              "create banner F2", "banner F1 hide", "banner F2 load npa=0",
                              "create banner SIMPLE", "banner F2 hide", "banner SIMPLE load npa=0"}));
    auto fallback = service->banner("SIMPLE");
    EXPECT_EQ(fallback->size, AdSize::Standard());
    EXPECT_EQ(fallback->position, AdPosition::Top) << "where the last floor banner sat";
    EXPECT_EQ(plugin->currentBanner()->getAdUnitId(), "SIMPLE");
}

TEST_F(BannerFloorChains, AFloorBannerReportsItsIndexAndItselfWhenItFails) {
    plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
    frame();
    loadFails(service->banner("F0"));
    // The failure makes the next floor current straight away, without waiting for a frame.
    BannerAdManager* second = plugin->currentBanner();
    ASSERT_EQ(second->getAdUnitId(), "F1");
    int reportedIndex = -1;
    BannerAdManager* reported = nullptr;
    // Replaces the action the manager held, so the failure of F1 is recorded here. F1 is the
    // second entry of the list and reports index 1, counting from zero.
    second->onAdFailedToLoadAction = [&](int FLR, BannerAdManager& banner) {
        reportedIndex = FLR;
        reported = &banner;
    };
    loadFails(service->banner("F1"));
    EXPECT_EQ(reportedIndex, 1);
    EXPECT_EQ(reported, second);
}

TEST_F(BannerFloorChains, RectangleChainEndsWithItsLastFailedBannerCurrentAndVisible) {
    plugin->LoadRectangleAd("RECT", AdPosition::Bottom);
    const CallLog calls = failEveryFloor({"R0", "R1", "R2"});
    // No standard banner follows the last floor here. A hide is sent only when a next banner takes
    // over, so R2 gets none and stays current although its load failed.
    EXPECT_EQ(calls, (CallLog{"create banner R0", "banner R0 load npa=0",
                              "create banner R1", "banner R0 hide", "banner R1 load npa=0",
                              "create banner R2", "banner R1 hide", "banner R2 load npa=0"}));
    ASSERT_NE(plugin->currentBanner(), nullptr);
    EXPECT_EQ(plugin->currentBanner()->getAdUnitId(), "R2");
    EXPECT_FALSE(plugin->currentBanner()->BannerShouldHide);
    EXPECT_EQ(service->banner("R2")->size, AdSize::MediumRectangle());
    EXPECT_EQ(service->banner("R2")->position, AdPosition::Center);
}

TEST_F(BannerFloorChains, AStartIndexOutsideTheListRequestsNothing) {
    // With three identifiers the valid starts are 0 to 2, so 3 is the first value past the end. An
    // invalid start also skips the fallback to the standard banner, as the empty log shows.
    for (int start : {3, 7, -1}) {
        plugin->lastSimpleBNFLR = start;
        plugin->lastRectFLR = start;
        plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
        plugin->LoadRectangleAd("RECT", AdPosition::Bottom);
        EXPECT_TRUE(callsOfNextFrame().empty()) << start;
        EXPECT_EQ(plugin->currentBanner(), nullptr);
    }
}

TEST_F(BannerFloorChains, HidingBySizeDoesNothingAndHidingAllHidesOnlyTheCurrentBanner) {
    plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
    plugin->LoadRectangleAd("RECT", AdPosition::Bottom);
    frame();
    service->take();
    plugin->HideBannerAd(BannerAdFlows::AdaptiveSize());
    EXPECT_TRUE(callsOfNextFrame().empty());
    plugin->HideAllBannerAds();
    // R0 was requested last and is therefore the current banner; F0 gets no call from either way
    // of hiding.
    EXPECT_EQ(callsOfNextFrame(), CallLog{"banner R0 hide"});
}

TEST_F(BannerFloorChains, AHiddenFloorBannerIsShownAgainAtTheConfiguredPosition) {
    plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
    frame();
    loadSucceeds(service->banner("F0"));
    plugin->HideAllBannerAds();
    frame();
    service->take();
    plugin->LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom);
    // Bottom was requested, but in floor mode the reused banner moves to the configured adaptive
    // position, Top.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"banner F0 position Top", "banner F0 show"}));
}

TEST_F(BannerAds, HidingAllBannersInNormalModeVisitsEverySize) {
    requestAdaptive();
    plugin->LoadRectangleAd("RECT", AdPosition::Top);
    frame();
    service->take();
    plugin->HideAllBannerAds();
    // Unlike floor mode, both banners get a hide, in the order in which they were added to the
    // table.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"banner ADAPTIVE hide", "banner RECT hide"}));
}

} // namespace
} // namespace hr::test
