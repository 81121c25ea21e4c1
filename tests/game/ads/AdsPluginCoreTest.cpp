/*
 * Tests the plugin's life from start-up through pause and resume, by the calls a scripted ads
 * service receives and the static settings that change. The flow is InitiliazePlugin(), then the
 * service's completed start, then a frame that runs queued work such as ad loads and reading the
 * remove-ads flag. Tests empty the log with take() between steps, so each comparison covers one
 * step. Ad events such as loaded, closed or dismissed are fired by hand.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"

#include <functional>

namespace hr::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class AdsPluginCore : public AdsFixture {
protected:
    /// Start-up, a few loads and showings, a pause and a resume: most of the plugin's log lines.
    void runABusySession() {
        AdsStartStatus status;
        // One adapter in each state, so both forms of the adapter log line are written.
        status.adapters = {{"VideoNet", AdapterState::NotReady}, {"BannerNet", AdapterState::Ready}};
        plugin->InitiliazePlugin(true);
        service->completeStart(status);
        frame();
        loadSucceeds(service->banner("ADAPTIVE"));
        loadSucceeds(service->interstitial("A"));
        loadSucceeds(service->rewarded("REWARDED"));
        plugin->showInterstitialAd("B", false);
        plugin->ShowRewardedVideo("REWARDED", [](const std::string&, bool) {});
        frame();
        fire(service->interstitial("A"), &PlatformInterstitial::closed);
        // Each notification is followed by a frame so that the pause is handled before the resume
        // arrives.
        engine.platform().notifyPaused(true);
        frame();
        engine.platform().notifyPaused(false);
        frame();
    }
};

TEST_F(AdsPluginCore, WritesNothingWithTheInitialSettings) {
    LogCapture capture;
    runABusySession();
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
}

TEST_F(AdsPluginCore, WritesWarningsOnceItsLogsAreOn) {
    // Must be set before the session starts, because the start-up lines are among those checked.
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    runABusySession();

    // Matches level and whole text, so a line written at another level does not count.
    auto has = [&](LogLevel level, const std::string& text) {
        for (const LogLine& line : capture.lines()) {
            if (line.level == level && line.text == text) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(LogLevel::Warning, "AdsPlugin: sdkInitialized()"));
    EXPECT_TRUE(has(LogLevel::Warning, "Adapter: VideoNet not ready."));
    EXPECT_TRUE(has(LogLevel::Warning, "Adapter: BannerNet is initialized."));
    EXPECT_TRUE(has(LogLevel::Warning, "BannerAdManager Const:: AdUnitId:- ADAPTIVE"));
    EXPECT_TRUE(has(LogLevel::Info, "AdsPlugin: vv2.1.3 with consent: True"));
    EXPECT_TRUE(has(LogLevel::Info, "AdsPlugin: OnApplicationPause: True"));
    // A lower bound, so extra log lines do not break the test.
    EXPECT_GT(capture.count(LogLevel::Warning), 30);
}

TEST_F(AdsPluginCore, InitialisationTalksToTheServiceInOrderThenLoadsTheFirstAds) {
    plugin->InitiliazePlugin(false);
    // The app-open load goes out first, ahead of the consent calls and the service's start.
    EXPECT_EQ(service->take(), (CallLog{"app-open load OPEN portrait no-extras", "pause-app on", "skip-adapter-start",
                                        "consent gdpr.consent false", "consent privacy.consent false", "start"}));
    EXPECT_FALSE(MediationSettings::userConsent);
    // Asking the service to start is not enough; the flag waits for its completion.
    EXPECT_FALSE(MediationSettings::adsPluginInitialized);

    service->completeStart();
    EXPECT_TRUE(MediationSettings::adsPluginInitialized);
    // The service's objects are made at once; every call on them waits for the next frame.
    EXPECT_EQ(service->take(), (CallLog{"create banner ADAPTIVE", "create interstitial A", "create rewarded REWARDED"}));
    // Consent was refused, so these loads carry npa=1. The rewarded interstitial has no creation
    // entry because its load is a single call on the service that names the unit.
    frame();
    EXPECT_EQ(service->take(), (CallLog{"banner ADAPTIVE load npa=1", "interstitial A load npa=1",
                                        "rewarded REWARDED load npa=1", "rewarded-interstitial load REWARDED-INTER npa=1"}));
}

struct ConsentCase {
    bool consent;
    // The inverse of consent, as it appears in the log: true gives "0", false gives "1".
    const char* npa;
};

class ConsentInRequests : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentInRequests, EveryManagerRequestCarriesTheNpaSwitch) {
    initialise(GetParam().consent);
    const std::string extra = std::string("npa=") + GetParam().npa;
    const CallLog loads = {"banner ADAPTIVE load " + extra, "interstitial A load " + extra,
                           "rewarded REWARDED load " + extra, "rewarded-interstitial load REWARDED-INTER " + extra};
    // A copy of the log since the fixture was built. Nothing has been taken from it, so the
    // app-open load sent before the start is still there.
    CallLog calls = *service->log;
    for (const std::string& load : loads) {
        // Looks for each load anywhere in the log; the order is covered by the initialisation
        // test.
        EXPECT_NE(std::find(calls.begin(), calls.end(), load), calls.end()) << load;
    }
    // The app-open request carries no extras at all.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "app-open load OPEN portrait no-extras"), calls.end());
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentInRequests,
                         ::testing::Values(ConsentCase{true, "0"}, ConsentCase{false, "1"}));

TEST_F(AdsPluginCore, StoredRemoveAdsTakesEffectAFrameAfterStartupButStopsLaterAds) {
    // Stored before start-up, as it would be for a player who removed ads in an earlier session.
    engine.settings().setInt(GameConstants::P_RemoveAds, 1);
    plugin->InitiliazePlugin(true);
    service->completeStart();
    EXPECT_FALSE(MediationSettings::hideAds) << "read on the main-thread queue, a frame later";
    frame();
    EXPECT_TRUE(MediationSettings::hideAds);
    // The start-up requests had already gone out with ads still on.
    loadSucceeds(service->banner("ADAPTIVE"));
    // The flag does not reach back: a banner requested before it was read still shows once loaded.
    EXPECT_TRUE(plugin->currentBanner()->isShowingAd);
    loadSucceeds(service->interstitial("A"));
    // Drops the start-up entries, so the empty log below speaks for the two blocked requests
    // alone.
    service->take();

    plugin->showInterstitialAd("A", false);
    plugin->LoadRectangleAd("RECT", AdPosition::Top);
    frame();
    EXPECT_TRUE(service->take().empty());

    // Rewarded ads are exempt from the flag: the ad stays available and its show reaches the
    // service.
    loadSucceeds(service->rewarded("REWARDED"));
    EXPECT_TRUE(plugin->IsRewardedVideoAdAvailable("REWARDED", true));
    plugin->ShowRewardedVideo("REWARDED", [](const std::string&, bool) {});
    frame();
    EXPECT_EQ(service->take(), CallLog{"rewarded REWARDED show"});
}

// One operation and whether it should reach the service behind each of two closed gates.
struct GateCase {
    const char* name;
    std::function<void(AdsPlugin&)> operation;
    bool actsBeforeInitialisation;
    bool actsWithAdsRemoved;
};

class RemoveAdsAndInitialisationGates : public AdsFixture, public ::testing::WithParamInterface<GateCase> {
protected:
    // Clears the log first and runs a frame after, so both immediate creations and delayed calls
    // count as reaching the service.
    bool operationReachesTheService() {
        service->take();
        GetParam().operation(*plugin);
        frame();
        return !service->take().empty();
    }
};

// The fixture resets the settings and does not initialise the plugin, so this gate is closed from
// the outset.
TEST_P(RemoveAdsAndInitialisationGates, BeforeInitialisation) {
    EXPECT_EQ(operationReachesTheService(), GetParam().actsBeforeInitialisation);
}

TEST_P(RemoveAdsAndInitialisationGates, WithAdsRemoved) {
    markInitialised();
    // Set directly instead of through the store, so no start-up or queued read is needed.
    MediationSettings::hideAds = true;
    EXPECT_EQ(operationReachesTheService(), GetParam().actsWithAdsRemoved);
}

// The control case: with both gates open each operation gets through, so a false in the other two
// tests comes from the gate and not from an operation that does nothing.
TEST_P(RemoveAdsAndInitialisationGates, InitialisedWithAds) {
    markInitialised();
    EXPECT_TRUE(operationReachesTheService());
}

// Interstitials and banners need both gates open, the rewarded formats need neither, and the
// app-open ad is stopped just by removed ads. Moving an operation behind a different gate means
// changing its two flags here.
INSTANTIATE_TEST_SUITE_P(
    Operations, RemoveAdsAndInitialisationGates,
    ::testing::Values(
        GateCase{"InterstitialLoad", [](AdsPlugin& p) { p.LoadInterstitialAd("A"); }, false, false},
        GateCase{"InterstitialShow", [](AdsPlugin& p) { p.showInterstitialAd("A", false); }, false, false},
        GateCase{"AdaptiveBanner", [](AdsPlugin& p) { p.LoadAdaptiveBannereAd("ADAPTIVE", AdPosition::Bottom); }, false,
                 false},
        GateCase{"SmallBanner", [](AdsPlugin& p) { p.LoadSmallBannerAd("SMALL", AdPosition::Top); }, false, false},
        GateCase{"RewardedVideo", [](AdsPlugin& p) { p.LoadRewardedVideoAd("REWARDED"); }, true, true},
        GateCase{"RewardedInterstitial", [](AdsPlugin& p) { p.LoadRewardedInterstitialAd("REWARDED-INTER"); }, true,
                 true},
        GateCase{"AppOpen", [](AdsPlugin& p) { p.AppOpenAds().LoadAd(false); }, true, false}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

class PauseAndResume : public AdsFixture {
protected:
    // Loading the banner puts it on screen, which gives a pause something to hide.
    void SetUp() override {
        initialise();
        loadSucceeds(service->banner("ADAPTIVE"));
        service->take();
    }
    void pause(bool paused) {
        engine.platform().notifyPaused(paused);
        frame();
    }
};

TEST_F(PauseAndResume, WithoutAnAppOpenAdTheBannerIsHiddenAndShownAgain) {
    engine.platform().notifyPaused(true);
    engine.frame(1.0f / 60);
    // The pause handler hides the banner directly, in the same frame.
    EXPECT_EQ(service->take(), CallLog{"banner ADAPTIVE hide"});
    // This flag records that the banner is meant to stay hidden, apart from isShowingAd, which
    // says whether it is on screen.
    EXPECT_TRUE(plugin->currentBanner()->BannerShouldHide);
    EXPECT_FALSE(plugin->currentBanner()->isShowingAd);

    pause(false);
    // The resume is handled in the frame inside pause(); the banner's show is queued and needs one
    // more.
    frame();
    EXPECT_EQ(service->take(), CallLog{"banner ADAPTIVE show"});
    EXPECT_TRUE(plugin->currentBanner()->isShowingAd);
    EXPECT_TRUE(MediationSettings::shouldShowOpenAd);
}

TEST_F(PauseAndResume, AFreshAppOpenAdIsShownOnResumeAndTheBannerStaysHidden) {
    Node& loading = scene.createRoot("LoadingScreen");
    // Inactive at first, so finding it active later proves that the app-open ad switched it on.
    loading.setActive(false);
    plugin->LoadingScreen = &loading;
    // The start-up app-open load asked to show on load: it shows at once.
    service->answerAppOpenLoad();
    EXPECT_EQ(service->take("app-open"), CallLog{"app-open show"});
    EXPECT_TRUE(loading.activeSelf());
    // Holds the ad while its dismissed handler runs, because dismissal starts a new load that can
    // replace the plugin's own pointer.
    std::shared_ptr<PlatformAppOpenAd> shownAtStart = plugin->AppOpenAds().ad;
    fire(shownAtStart, &PlatformAppOpenAd::dismissed);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_EQ(service->take("app-open"), CallLog{"app-open load OPEN portrait no-extras"});
    // This second ad is kept instead of shown; it is the one the resume uses.
    service->answerAppOpenLoad();

    pause(true);
    // Discards the banner's hide, so the next comparison covers the resume alone.
    service->take();
    pause(false);
    frame();
    // The full log has no "banner ADAPTIVE show", so the app-open ad replaces the banner's return.
    EXPECT_EQ(service->take(), CallLog{"app-open show"});
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_TRUE(plugin->currentBanner()->BannerShouldHide);
}

TEST_F(PauseAndResume, RightAfterAnInterstitialClosedTheBannerComesBackInsteadOfAnAppOpenAd) {
    service->answerAppOpenLoad(); // shown at start-up
    fire(plugin->AppOpenAds().ad, &PlatformAppOpenAd::dismissed);
    service->answerAppOpenLoad(); // a fresh one waits for the next resume
    loadSucceeds(service->interstitial("A"));
    plugin->showInterstitialAd("A", false);
    frame();
    fire(service->interstitial("A"), &PlatformInterstitial::closed);
    // Closing an interstitial clears this flag, which is what holds back the waiting app-open ad
    // on the next resume.
    EXPECT_FALSE(MediationSettings::shouldShowOpenAd);
    service->take();

    pause(true);
    pause(false);
    frame();
    EXPECT_EQ(service->take("banner"), (CallLog{"banner ADAPTIVE hide", "banner ADAPTIVE show"}));
    // The block lasts for one resume, which sets the flag again.
    EXPECT_TRUE(MediationSettings::shouldShowOpenAd);
    EXPECT_TRUE(plugin->AppOpenAds().IsAdAvailable()) << "kept for a later resume";
}

TEST_F(AdsPluginCore, PauseDoesNothingBeforeInitialisation) {
    // Rewarded loads work before initialisation, so the plugin has an ad in hand and still ignores
    // the pause.
    plugin->LoadRewardedVideoAd("REWARDED");
    frame();
    service->take();
    engine.platform().notifyPaused(true);
    frame();
    engine.platform().notifyPaused(false);
    frame();
    EXPECT_TRUE(service->take().empty());
}

TEST_F(AdsPluginCore, ASecondFacadeDestroysItselfAndTheFirstStaysShared) {
    Node& second = engine.scenes().createEmpty("Later").createRoot("AdsPlugin2");
    second.addComponent<AdsPlugin>();
    // The duplicate is gone once this frame has run; the checks below depend on it.
    frame();
    EXPECT_EQ(AdsPlugin::Instance(engine), plugin);
    EXPECT_EQ(engine.scenes().findNode("AdsPlugin2"), nullptr);
    // The first plugin was created in the "Ads" scene and has moved to the persistent one, where
    // loading another scene does not remove it.
    EXPECT_EQ(plugin->node().scene(), engine.scenes().persistentScene());
}

// Uses no fixture, so it resets the static settings itself at both ends to keep them from leaking
// into other tests.
TEST(AdsPluginWithoutService, FallsBackToAnAdsServiceThatNeverFills) {
    MediationSettings::ResetToInitialValues();
    MediationSettings::rewardedVideoId = "REWARDED";
    Engine engine;
    LogCapture capture;
    auto& plugin = engine.scenes().createEmpty("Ads").createRoot("AdsPlugin").addComponent<AdsPlugin>();
    EXPECT_TRUE(capture.contains("AdsPlugin: no ads service is running"));
    plugin.InitiliazePlugin(true);
    // Enough frames for the fallback service to finish starting and for any rewarded load to be
    // answered.
    engine.runFrames(300);
    EXPECT_TRUE(MediationSettings::adsPluginInitialized);
    // Initialisation succeeds without a real service, yet no ad becomes available, so callers need
    // no special case.
    EXPECT_FALSE(plugin.IsRewardedVideoAdAvailable("REWARDED", true));
    MediationSettings::ResetToInitialValues();
}

} // namespace
} // namespace hr::test
