/*
 * Covers rewarded videos and rewarded interstitials, above all what the caller's close action is
 * told about the reward. Rewarded videos have one manager per unit in a table: a show is queued
 * for the next frame, and a close or failed show reports the unit and whether the reward was
 * earned. The next load is left to the caller, except that a failed load is retried after a
 * growing wait. Rewarded interstitials go through a single holder that keeps one ad and the last
 * requested identifier. Tests fire the platform's events by hand and compare the recorded closings
 * and the call log.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"

#include <functional>
#include <optional>

namespace hr::test {
namespace {

// One call of the close action. The defaulted comparison lets whole lists be compared, so an extra
// or missing call fails a test just as a wrong value does.
struct Closing {
    std::string adUnitId;
    bool earned;
    bool operator==(const Closing&) const = default;
};

class RewardedAds : public AdsFixture {
protected:
    RewardedAdManager* manager(const std::string& adUnitId) { return plugin->FullScreen().rewardedAds().Find(adUnitId); }

    /// The availability check the panels make; the first one also asks for the ad.
    void loaded(const std::string& adUnitId) {
        EXPECT_FALSE(plugin->IsRewardedVideoAdAvailable(adUnitId, true));
        frame();
        loadSucceeds(service->rewarded(adUnitId));
        EXPECT_TRUE(plugin->IsRewardedVideoAdAvailable(adUnitId, true));
    }

    RewardedAdManager::CloseAction recordInto(std::vector<Closing>& closings) {
        // Holds the list by reference, so the list must outlive each event that may still reach
        // the ad.
        return [&closings](const std::string& id, bool earned) { closings.push_back({id, earned}); };
    }

    CallLog callsOfNextFrame() {
        frame();
        return service->take();
    }
};

using Showing = std::function<void(const std::shared_ptr<ScriptedRewarded>&)>;

// One order of platform events during a showing, kept as a function that plays them on the ad,
// with the flag the close action should then receive.
struct EarnedCase {
    const char* name;
    Showing events;
    bool earned;
};

class RewardedEarnedFlag : public RewardedAds, public ::testing::WithParamInterface<EarnedCase> {};

TEST_P(RewardedEarnedFlag, IsTrueOnlyWhenTheRewardCameBeforeTheClose) {
    loaded("REWARDED");
    std::vector<Closing> closings;
    plugin->ShowRewardedVideo("REWARDED", recordInto(closings));
    // The show has to go out before the events of the case are played on the ad.
    frame();
    GetParam().events(service->rewarded("REWARDED"));
    EXPECT_EQ(closings, (std::vector<Closing>{{"REWARDED", GetParam().earned}}));
    // Closing alone starts no new load; that is up to the caller's action, and the recorder used
    // here does not ask for one.
    EXPECT_FALSE(manager("REWARDED")->isLoading);
}

const AdReward coins{"coins", 5};

INSTANTIATE_TEST_SUITE_P(
    Showings, RewardedEarnedFlag,
    ::testing::Values(
        EarnedCase{"WatchedToTheEnd",
                   [](const auto& ad) {
                       fire(ad, &PlatformRewarded::opening);
                       fire(ad, &PlatformRewarded::earnedReward, coins);
                       fire(ad, &PlatformRewarded::closed);
                   },
                   true},
        EarnedCase{"ClosedEarly",
                   [](const auto& ad) {
                       fire(ad, &PlatformRewarded::opening);
                       fire(ad, &PlatformRewarded::closed);
                   },
                   false},
        EarnedCase{"RewardAfterTheClose",
                   [](const auto& ad) {
                       // The close has already reported false. The late reward must neither change
                       // that record nor call the action a second time, since exactly one closing
                       // is expected.
                       fire(ad, &PlatformRewarded::closed);
                       fire(ad, &PlatformRewarded::earnedReward, coins);
                   },
                   false},
        EarnedCase{"FailedToShow",
                   [](const auto& ad) {
                       // Even a reward that came first does not count when the show fails: the
                       // action still runs, with earned set to false.
                       fire(ad, &PlatformRewarded::earnedReward, coins);
                       fire(ad, &PlatformRewarded::failedToShow, AdError{"gone"});
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAds, TheCallersReloadReplacesTheUsedObject) {
    loaded("REWARDED");
    std::vector<Closing> closings;
    // The panels' pattern: grant when earned, then ask for the next video.
    plugin->ShowRewardedVideo("REWARDED", [&](const std::string& id, bool earned) {
        closings.push_back({id, earned});
        // Runs inside the close report of the old manager and replaces that very manager in the
        // table, so closing must tolerate being replaced from within its own callback.
        plugin->LoadRewardedVideoAd(MediationSettings::rewardedVideoId);
    });
    EXPECT_EQ(callsOfNextFrame().back(), "rewarded REWARDED show");
    // Keeps the used ad reachable after the table has moved on, both to fire its events and to
    // compare it with the new object.
    auto used = service->rewarded("REWARDED");
    fire(used, &PlatformRewarded::earnedReward, coins);
    fire(used, &PlatformRewarded::closed);
    EXPECT_EQ(closings, (std::vector<Closing>{{"REWARDED", true}}));
    // The reward type was recorded by the old manager, so an empty one shows that nothing was
    // carried over.
    EXPECT_EQ(manager("REWARDED")->getRewardType(), "") << "a fresh manager";
    EXPECT_NE(service->rewarded("REWARDED"), used);
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create rewarded REWARDED", "rewarded REWARDED load npa=0"}));

    plugin->LoadRewardedVideoAd("REWARDED"); // loading: nothing happens
    EXPECT_TRUE(callsOfNextFrame().empty());
    loadSucceeds(service->rewarded("REWARDED"));
    plugin->LoadRewardedVideoAd("REWARDED"); // loaded: nothing happens
    EXPECT_TRUE(callsOfNextFrame().empty());
}

TEST_F(RewardedAds, ASecondLoadBeforeTheFirstReportsQueuesNothing) {
    plugin->LoadRewardedVideoAd("REWARDED");
    MediationSettings::pluginLogsEnabled = true;
    LogCapture capture;
    // Rewarded managers count as loading from the request on, before the queued step has run.
    // Interstitials set their flag only in that step and would queue a second load here.
    manager("REWARDED")->LoadRewardedVideoAd();
    EXPECT_TRUE(capture.contains("RewardedAdManager: LoadRewardedVideoAd(): RewardedVideo Ad is still Loading...."));
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create rewarded REWARDED", "rewarded REWARDED load npa=0"}));
}

TEST_F(RewardedAds, AvailabilityAsksForTheAdOnceAndAnswersFalseUntilItLoads) {
    EXPECT_FALSE(plugin->IsRewardedVideoAdAvailable("REWARDED", true));
    // The first check created the manager and asked for the ad; this one finds the load pending
    // and adds nothing to the log.
    EXPECT_FALSE(plugin->IsRewardedVideoAdAvailable("REWARDED", true));
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create rewarded REWARDED", "rewarded REWARDED load npa=0"}));
    loadSucceeds(service->rewarded("REWARDED"));
    EXPECT_TRUE(plugin->IsRewardedVideoAdAvailable("REWARDED", true));
}

TEST_F(RewardedAds, AFailedLoadStaysUntilTheNextExplicitLoadReplacesIt) {
    plugin->LoadRewardedVideoAd("REWARDED");
    frame();
    loadFails(service->rewarded("REWARDED"));
    service->take();
    EXPECT_FALSE(plugin->IsRewardedVideoAdAvailable("REWARDED", true));
    // Only one frame passes, well short of the two seconds after which a failed load is retried by
    // itself.
    EXPECT_TRUE(callsOfNextFrame().empty()) << "no new load from the availability check";
    plugin->LoadRewardedVideoAd("REWARDED");
    // The explicit load does not reuse the failed manager: it creates a new ad object and loads
    // that.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create rewarded REWARDED", "rewarded REWARDED load npa=0"}));
}

// Two taps on a reward button in one frame: the second request is ignored, the video plays once,
// and its close reaches the caller once with the reward.
TEST_F(RewardedAds, ASecondShowWhileTheVideoIsUpIsIgnoredAndTheCloseArrivesOnce) {
    loaded("REWARDED");
    std::vector<Closing> closings;
    // Mirrors a reward button: check availability, show, and ask for the next video when the close
    // arrives.
    const auto tap = [&] {
        if (!plugin->IsRewardedVideoAdAvailable("REWARDED", true)) return;
        plugin->ShowRewardedVideo("REWARDED", [&](const std::string& id, bool earned) {
            closings.push_back({id, earned});
            plugin->LoadRewardedVideoAd("REWARDED"); // as every reward button does
        });
    };
    service->take();
    tap();
    tap();
    EXPECT_EQ(callsOfNextFrame(), CallLog{"rewarded REWARDED show"});
    const auto playing = service->rewarded("REWARDED");
    tap(); // once more while it plays
    // An explicit load must not replace the manager while its video plays, or the reward and close
    // events fired below would no longer reach the caller.
    plugin->LoadRewardedVideoAd("REWARDED");
    EXPECT_EQ(callsOfNextFrame(), CallLog{}) << "the playing video keeps its manager";
    fire(playing, &PlatformRewarded::opening);
    fire(playing, &PlatformRewarded::earnedReward, AdReward{"coins", 5});
    fire(playing, &PlatformRewarded::closed);
    EXPECT_EQ(closings, (std::vector<Closing>{{"REWARDED", true}}));
    // The reload comes from the close action. A single create and load confirms that the action
    // ran once.
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create rewarded REWARDED", "rewarded REWARDED load npa=0"}));
}

// A video that did not fill is asked for again while the game runs: after 2 s, then 4 s, 8 s ...
// up to a minute between tries; a fill ends the retries.
TEST_F(RewardedAds, AFailedLoadIsRetriedWithAGrowingWait) {
    plugin->LoadRewardedVideoAd("REWARDED");
    frame();
    service->take();
    const auto runSeconds = [&](double seconds) {
        // Steps at 60 frames a second, so 1.9 s is 114 frames. Adding 0.5 rounds to the nearest
        // frame, because a product slightly under a whole number would otherwise lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
        return service->take("rewarded");
    };
    const CallLog load{"rewarded REWARDED load npa=0"};
    // The wait doubles from 2 to 32 s; the next would be 64 s, which the limit cuts to 60 s, and
    // the second 60 shows that it stays there.
    for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 60.0, 60.0}) {
        loadFails(service->rewarded("REWARDED"));
        // Checks each wait from both sides: for 2 s nothing may go out in the first 1.9 s, and the
        // load must appear by 2.1 s. That load is then failed at the top of the next round.
        EXPECT_EQ(runSeconds(wait - 0.1), CallLog{}) << "too early, waiting " << wait << " s";
        EXPECT_EQ(runSeconds(0.2), load) << "no retry after " << wait << " s";
    }
    loadSucceeds(service->rewarded("REWARDED"));
    EXPECT_TRUE(plugin->IsRewardedVideoAdAvailable("REWARDED", true));
    // Two minutes is twice the longest wait, so a retry left over from the earlier failures would
    // show up here.
    EXPECT_EQ(runSeconds(120), CallLog{}) << "a loaded video is not asked for again";
}

TEST_F(RewardedAds, ShowingWithNothingLoadedAsksForAnAdAndNeverCallsBack) {
    std::vector<Closing> closings;
    plugin->ShowRewardedVideo("REWARDED", recordInto(closings));
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create rewarded REWARDED", "rewarded REWARDED load npa=0"}));
    loadSucceeds(service->rewarded("REWARDED"));
    frame();
    // The close action of the first request was dropped when no ad was ready, so callers must not
    // wait for it: they get a call only if something was actually shown.
    EXPECT_TRUE(closings.empty());
    EXPECT_TRUE(service->take().empty()) << "the earlier show request is not remembered";
}

TEST_F(RewardedAds, ShowingAnUnloadedUnitFallsBackToAnotherLoadedRewardedAd) {
    loaded("OTHER");
    service->take();
    std::vector<Closing> closings;
    plugin->ShowRewardedVideo("REWARDED", recordInto(closings));
    EXPECT_EQ(callsOfNextFrame(), (CallLog{"create rewarded REWARDED", "rewarded REWARDED load npa=0", "rewarded OTHER show"}));
    fire(service->rewarded("OTHER"), &PlatformRewarded::closed);
    // The action receives the unit that was shown, OTHER, not the one asked for, so a caller that
    // compares identifiers has to allow for the fallback.
    EXPECT_EQ(closings, (std::vector<Closing>{{"OTHER", false}}));
}

// One call of the close action. The reward and the earned flag are kept apart because they can
// disagree: a reward may be present while earned is false.
struct InterClosing {
    std::string adUnitId;
    std::optional<AdReward> reward;
    bool earned;
};

class RewardedInterstitial : public AdsFixture {
protected:
    RewardedInterAdManager& holder() { return plugin->FullScreen().RewardedInter(); }

    std::shared_ptr<ScriptedRewardedInterstitial> loadedAd(const std::string& adUnitId) {
        plugin->LoadRewardedInterstitialAd(adUnitId);
        // The load is queued, so a frame has to send it to the service before it can be answered.
        frame();
        return service->answerRewardedInterLoad();
    }

    RewardedInterAdManager::CloseAction recordInto(std::vector<InterClosing>& closings) {
        return [&closings](const std::string& id, const std::optional<AdReward>& reward, bool earned) {
            closings.push_back({id, reward, earned});
        };
    }
};

TEST_F(RewardedInterstitial, DismissalReportsTheLastLoadRequestAndTheLastRewardEvenWhenNotEarned) {
    auto ad = loadedAd("REWARDED-INTER");
    std::vector<InterClosing> closings;
    // The double-reward panel passes the rewarded-video id; only a load would use it.
    plugin->ShowRewardedInterAd(MediationSettings::rewardedVideoId, recordInto(closings));
    frame();
    ad->earnReward(AdReward{"gold", 2});
    fire(ad, &PlatformRewardedInterstitial::dismissed);

    EXPECT_TRUE(plugin->isRewadedInterAdAvailable()) << "a dismissed ad stays held until dropped";
    // Shows the same ad again, this time without earning anything. The record from the first
    // showing, gold 2, is passed along once more, so earned is the value to trust when granting.
    plugin->ShowRewardedInterAd("REWARDED-INTER", recordInto(closings));
    frame();
    fire(ad, &PlatformRewardedInterstitial::dismissed);

    ASSERT_EQ(closings.size(), 2u);
    // The show was given the rewarded-video identifier, but the report names the unit of the last
    // load request.
    EXPECT_EQ(closings[0].adUnitId, "REWARDED-INTER");
    ASSERT_TRUE(closings[0].reward);
    EXPECT_EQ(closings[0].reward->type, "gold");
    EXPECT_TRUE(closings[0].earned);
    ASSERT_TRUE(closings[1].reward) << "the old reward record";
    EXPECT_EQ(closings[1].reward->amount, 2);
    EXPECT_FALSE(closings[1].earned);
}

TEST_F(RewardedInterstitial, AFailedPresentationReportsNoRewardAndNotEarned) {
    auto ad = loadedAd("REWARDED-INTER");
    std::vector<InterClosing> closings;
    plugin->ShowRewardedInterAd("REWARDED-INTER", recordInto(closings));
    frame();
    // A failed presentation also runs the close action, once, so the caller is told that the
    // showing is over.
    fire(ad, &PlatformRewardedInterstitial::failedToPresent, AdError{"gone"});
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_FALSE(closings[0].reward);
    EXPECT_FALSE(closings[0].earned);
}

TEST_F(RewardedInterstitial, LoadingWhileHeldKeepsTheAdButTakesTheNewIdentifier) {
    loadedAd("FIRST");
    service->take();
    // The ad in hand blocks the load, but the identifier is stored first, so a later close report
    // or load would use SECOND although the held ad was loaded as FIRST.
    plugin->LoadRewardedInterstitialAd("SECOND");
    frame();
    EXPECT_TRUE(service->take().empty());
    EXPECT_EQ(holder().getAdUnitId(), "SECOND");
}

TEST_F(RewardedInterstitial, TheQueuedLoadAsksForTheIdentifierStoredWhenItRuns) {
    plugin->LoadRewardedInterstitialAd("FIRST");
    plugin->LoadRewardedInterstitialAd("SECOND");
    frame();
    // Two requests in one frame give a single load: the queued step reads the identifier when it
    // runs, and by then it is SECOND.
    EXPECT_EQ(service->take(), CallLog{"rewarded-interstitial load SECOND npa=0"});
}

TEST_F(RewardedInterstitial, ShowingWithoutAnAdStartsALoadAndNeverCallsBack) {
    std::vector<InterClosing> closings;
    plugin->ShowRewardedInterAd("REWARDED-INTER", recordInto(closings));
    frame();
    EXPECT_EQ(service->take(), CallLog{"rewarded-interstitial load REWARDED-INTER npa=0"});
    auto ad = service->answerRewardedInterLoad();
    frame();
    EXPECT_TRUE(service->take().empty());
    // The ad is loaded but was never shown for this caller. Dismissing it proves that the action
    // from the early show request was not kept.
    fire(ad, &PlatformRewardedInterstitial::dismissed);
    EXPECT_TRUE(closings.empty());
}

TEST_F(RewardedInterstitial, ALoadErrorEndsLoadingWithoutARetry) {
    plugin->LoadRewardedInterstitialAd("REWARDED-INTER");
    frame();
    service->answerRewardedInterLoad("No fill");
    EXPECT_FALSE(holder().IsRewardedInterAdLoading());
    EXPECT_FALSE(plugin->isRewadedInterAdAvailable());
    frame();
    // The log spans the frame before the failure and the one after it, so a single load means that
    // the failure queued no other.
    EXPECT_EQ(service->take(), CallLog{"rewarded-interstitial load REWARDED-INTER npa=0"});
}

TEST_F(RewardedInterstitial, TheReadyMadeCloseActionDropsTheAdAndLoadsTheNext) {
    auto ad = loadedAd("REWARDED-INTER");
    service->take();
    plugin->ShowRewardedInterAd("REWARDED-INTER", [this](const std::string& id, const std::optional<AdReward>& reward,
                                                         bool earned) {
        // Hands the report on to the ready-made action, which drops the held ad at once and queues
        // a load for the reported unit; the load reaches the service in the next frame.
        plugin->FullScreen().onRewardedInterCloseAction(id, reward, earned);
    });
    frame();
    fire(ad, &PlatformRewardedInterstitial::dismissed);
    EXPECT_FALSE(plugin->isRewadedInterAdAvailable());
    frame();
    EXPECT_EQ(service->take(), (CallLog{"rewarded-interstitial show", "rewarded-interstitial load REWARDED-INTER npa=0"}));
}

} // namespace
} // namespace hr::test
