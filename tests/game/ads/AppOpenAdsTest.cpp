/*
 * Drives the app-open ad manager through loading, showing, dismissal, failure and ageing against a
 * scripted ad service. A test asks for an ad, answers the pending load itself, fires the
 * platform's events on the returned ad and then compares the service's call log and the manager's
 * flags. Loads and shows reach the service at once here, so no test has to run a frame. Taking the
 * log also empties it, which is why many tests take it once before the step they really check.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"

namespace hr::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class AppOpenAds : public AdsFixture {
protected:
    void SetUp() override {
        // Starts hidden, so a later active state can come only from the manager showing the screen
        // behind an ad.
        loading.setActive(false);
        plugin->LoadingScreen = &loading;
    }

    AppOpenAdManager& manager() { return plugin->AppOpenAds(); }

    /// A loaded ad held for a later showing.
    std::shared_ptr<ScriptedAppOpenAd> heldAd() {
        // Passing false loads without showing: the ad stays with the manager until
        // ShowAdIfAvailable is called.
        manager().LoadAd(false);
        return service->answerAppOpenLoad();
    }

    Node& loading = scene.createRoot("LoadingScreen");
};

TEST_F(AppOpenAds, AtFirstStartTheAdShowsAsSoonAsItLoadsWithTheLoadingScreenBehind) {
    plugin->InitiliazePlugin(true);
    EXPECT_EQ(service->take("app-open"), CallLog{"app-open load OPEN portrait no-extras"});
    auto ad = service->answerAppOpenLoad();
    EXPECT_EQ(service->take("app-open"), CallLog{"app-open show"});
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_FALSE(manager().shouldShowOnLoad);

    fire(ad, &PlatformAppOpenAd::presented);
    EXPECT_TRUE(manager().isShowingAd);
    manager().ShowAdIfAvailable(nullptr);
    EXPECT_TRUE(service->take("app-open").empty()) << "a second show while presented does nothing";

    fire(ad, &PlatformAppOpenAd::impressionRecorded);
    EXPECT_FALSE(MediationSettings::shouldShowOpenAd);
}

TEST_F(AppOpenAds, DismissalRunsTheActionHidesTheLoadingScreenAndAsksForTheNextAd) {
    auto ad = heldAd();
    int dismissed = 0;
    manager().ShowAdIfAvailable([&] { ++dismissed; });
    fire(ad, &PlatformAppOpenAd::presented);
    service->take();
    // Dismissal does everything in one go: it runs the caller's action once, hides the screen,
    // lets go of the used ad and sends the next load, all before fire returns.
    fire(ad, &PlatformAppOpenAd::dismissed);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_FALSE(manager().isShowingAd);
    EXPECT_EQ(manager().ad, nullptr);
    EXPECT_EQ(service->take(), CallLog{"app-open load OPEN portrait no-extras"});
}

// Two initialisations before the first load answers: the second ad must not take the place of the
// one on screen, whose dismissal still hides the loading screen and lets the next ad show.
TEST_F(AppOpenAds, ALoadAnsweringWhileAnAdIsUpLeavesThatAdItsDismissal) {
    plugin->InitiliazePlugin(true);
    plugin->InitiliazePlugin(true);
    auto first = service->answerAppOpenLoad();
    fire(first, &PlatformAppOpenAd::presented);
    // Answers the load of the second initialisation while the first ad is still up. If this ad
    // took over, the dismissal fired below on the first one would no longer reach the manager's
    // state.
    service->answerAppOpenLoad();
    service->take();
    fire(first, &PlatformAppOpenAd::dismissed);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_FALSE(manager().isShowingAd);
    EXPECT_EQ(service->take("app-open"), CallLog{"app-open load OPEN portrait no-extras"});
    auto next = service->answerAppOpenLoad();
    // A show is refused while isShowingAd is set, so this call also proves that the dismissal
    // cleared the flag.
    manager().ShowAdIfAvailable(nullptr);
    EXPECT_EQ(service->take("app-open"), CallLog{"app-open show"}) << "no app-open ad could show again";
}

TEST_F(AppOpenAds, AFailedPresentationDropsTheAdWithoutTheDismissAction) {
    auto ad = heldAd();
    int dismissed = 0;
    manager().ShowAdIfAvailable([&] { ++dismissed; });
    service->take();
    // Cleans up as a dismissal does, hiding the screen, dropping the ad and loading the next, but
    // the caller's action stays uncalled because the user never saw the ad.
    fire(ad, &PlatformAppOpenAd::failedToPresent, AdError{"gone"});
    EXPECT_EQ(dismissed, 0);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_FALSE(manager().IsAdAvailable());
    EXPECT_EQ(service->take(), CallLog{"app-open load OPEN portrait no-extras"});
}

struct FreshnessCase {
    const char* name;
    std::chrono::minutes age;
    bool available;
};

class AppOpenFreshness : public AppOpenAds, public ::testing::WithParamInterface<FreshnessCase> {};

// The limit itself counts as stale: 3 h 59 min is 239 minutes and still available, while 240
// minutes is not.
TEST_P(AppOpenFreshness, AnAdIsFreshForLessThanFourHours) {
    heldAd();
    advanceClock(GetParam().age);
    EXPECT_EQ(manager().IsAdAvailable(), GetParam().available);
    service->take();
    manager().ShowAdIfAvailable(nullptr);
    // A stale ad leads to no call at all: it is not shown, and the show request does not start a
    // replacement load either.
    EXPECT_EQ(service->take(), GetParam().available ? CallLog{"app-open show"} : CallLog{});
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ages, AppOpenFreshness,
                         ::testing::Values(FreshnessCase{"JustLoaded", minutes(0), true},
                                           FreshnessCase{"ThreeHours59", hours(3) + minutes(59), true},
                                           FreshnessCase{"FourHours", hours(4), false},
                                           FreshnessCase{"ADay", hours(24), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpenAds, AStaleAdIsReplacedByTheNextLoadWhileAFreshOneIsKept) {
    heldAd();
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    manager().LoadAd(false);
    EXPECT_TRUE(capture.contains("AppOpenAd_LoadAd(): There is an issue with adAlreadyAvailabe, Hide Ad or Ad Id is empty"));
    EXPECT_TRUE(service->pendingAppOpenLoads.empty());

    // Five hours is past the four-hour limit, so the load that was refused a moment ago now goes
    // out and its ad takes the place of the held one.
    advanceClock(hours(5));
    manager().LoadAd(false);
    auto replacement = service->answerAppOpenLoad();
    EXPECT_EQ(manager().ad, replacement);
    EXPECT_TRUE(manager().IsAdAvailable());
}

TEST_F(AppOpenAds, NothingLoadsOrShowsWithAdsRemovedOrWithoutAnIdentifier) {
    auto ad = heldAd();
    service->take();
    MediationSettings::hideAds = true;
    manager().ShowAdIfAvailable(nullptr);
    EXPECT_TRUE(service->take().empty());

    MediationSettings::hideAds = false;
    // The held ad has to go first: while it is fresh it would block the load by itself, and the
    // check for an empty identifier would not be tested.
    manager().ad.reset();
    manager().AD_UNIT_ID.clear();
    manager().LoadAd(true);
    EXPECT_TRUE(service->take().empty());
}

TEST_F(AppOpenAds, ALoadFailureIsLoggedAndNotRetried) {
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    manager().LoadAd(true);
    service->answerAppOpenLoad("No fill");
    EXPECT_TRUE(capture.contains("AppOpenAdManager: Failed to load the ad. (reason: No fill)"));
    EXPECT_TRUE(service->pendingAppOpenLoads.empty());
    EXPECT_FALSE(manager().IsAdAvailable());
}

} // namespace
} // namespace hr::test
