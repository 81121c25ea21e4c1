/*
 * Stands in for the ads service and the ad objects it hands out, without timers or a network. The
 * platform and its ads share one call log, so lines from different objects stay in the order they
 * happened. Requests with a completion are stored until the test answers them, while the other ads
 * are driven by firing the events they inherit from their platform base. Looking an ad up by its
 * unit id gives the test the scripted type, with the state that the plugin's interface hides.
 */
#pragma once
#include "services/ads_platform/AdsPlatform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hr::test {

/// Every call the plugin made on the service, in order, as short text ("interstitial I1 load npa=0").
using CallLog = std::vector<std::string>;

std::string describe(const AdRequest& request);

/// Fires one event of an object, keeping the object alive while it runs (as the service promises).
template <class Object, class Base, class... EventArgs, class... Given>
void fire(const std::shared_ptr<Object>& object, Event<EventArgs...> Base::*event, Given&&... args) {
    // A handler may drop the last outside reference, even the one that was passed in here; this
    // copy keeps the object and its event alive until invoke returns.
    std::shared_ptr<Object> keep = object;
    (keep.get()->*event).invoke(std::forward<Given>(args)...);
}

// Has no loaded flag, unlike the full-screen ads: a load result reaches the plugin only as an
// event. Log lines carry the unit id, as in "banner B1 show".
class ScriptedBanner : public PlatformBanner {
public:
    ScriptedBanner(std::shared_ptr<CallLog> log, std::string adUnitId, AdSize size, AdPosition position)
        : adUnitId(std::move(adUnitId)), size(size), position(position), log_(std::move(log)) {}
    void load(const AdRequest& request) override { record("load " + describe(request)); }
    void show() override { record("show"); }
    void hide() override { record("hide"); }
    void destroy() override { record("destroy"); }
    void setPosition(AdPosition at) override {
        // Kept as well as logged, so a test can check where the banner ended up after several
        // moves without reading the log.
        position = at;
        record(std::string("position ") + std::string(adPositionName(at)));
    }

    const std::string adUnitId;
    const AdSize size;
    AdPosition position;

private:
    void record(const std::string& what) { log_->push_back("banner " + adUnitId + " " + what); }
    std::shared_ptr<CallLog> log_;
};

// Loading and showing are separate steps: load only logs, the flag turns true in loadSucceeds, and
// show turns it false again. One successful load therefore covers one show.
class ScriptedInterstitial : public PlatformInterstitial {
public:
    ScriptedInterstitial(std::shared_ptr<CallLog> log, std::string adUnitId)
        : adUnitId(std::move(adUnitId)), log_(std::move(log)) {}
    void load(const AdRequest& request) override { record("load " + describe(request)); }
    bool isLoaded() const override { return loadedState; }
    void show() override {
        loadedState = false;
        record("show");
    }
    void destroy() override { record("destroy"); }

    const std::string adUnitId;
    // Public so that loadSucceeds, a free function, can set it.
    bool loadedState = false;

private:
    void record(const std::string& what) { log_->push_back("interstitial " + adUnitId + " " + what); }
    std::shared_ptr<CallLog> log_;
};

// Follows the same load and show cycle as the interstitial. Showing it neither pays a reward nor
// closes it; the test has to fire those events itself.
class ScriptedRewarded : public PlatformRewarded {
public:
    ScriptedRewarded(std::shared_ptr<CallLog> log, std::string adUnitId)
        : adUnitId(std::move(adUnitId)), log_(std::move(log)) {}
    void load(const AdRequest& request) override { record("load " + describe(request)); }
    bool isLoaded() const override { return loadedState; }
    void show() override {
        loadedState = false;
        record("show");
    }

    const std::string adUnitId;
    bool loadedState = false;

private:
    void record(const std::string& what) { log_->push_back("rewarded " + adUnitId + " " + what); }
    std::shared_ptr<CallLog> log_;
};

// Made only when a load is answered with success, so it has no load call or loaded flag of its
// own. Its log line has no unit id, which means two such ads cannot be told apart in the log.
class ScriptedRewardedInterstitial : public PlatformRewardedInterstitial {
public:
    explicit ScriptedRewardedInterstitial(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    void show(std::function<void(const AdReward&)> onEarnedReward) override {
        // Stored, not called: the test decides whether and when the reward is earned by calling
        // earnReward. It is empty until show has run, and calling an empty std::function throws.
        earnReward = std::move(onEarnedReward);
        log_->push_back("rewarded-interstitial show");
    }

    std::function<void(const AdReward&)> earnReward;

private:
    std::shared_ptr<CallLog> log_;
};

class ScriptedAppOpenAd : public PlatformAppOpenAd {
public:
    explicit ScriptedAppOpenAd(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    void show() override { log_->push_back("app-open show"); }

private:
    std::shared_ptr<CallLog> log_;
};

/// A test double of the ads service: records every call and answers only when the test says so.
class ScriptedAdsPlatform : public AdsPlatform {
public:
    // Shared with each ad created here, so an ad that outlives the platform can still log.
    // Replacing the pointer would split the record, as existing ads would go on writing to the old
    // vector.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::vector<std::shared_ptr<ScriptedBanner>> banners;
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials;
    std::vector<std::shared_ptr<ScriptedRewarded>> rewardedAds;
    // The three pending lists are queues: new completions go to the back and answers take from the
    // front. With two loads waiting, the first answer goes to the first request, whatever its ad
    // unit.
    std::vector<StartCompletion> pendingStarts;
    std::vector<RewardedInterstitialCompletion> pendingRewardedInterLoads;
    std::vector<AppOpenCompletion> pendingAppOpenLoads;

    void setPauseAppDuringFullScreenAds(bool pause) override { record(std::string("pause-app ") + (pause ? "on" : "off")); }
    void skipAdapterStart() override { record("skip-adapter-start"); }
    void setVideoNetworkConsent(std::string_view key, bool consent) override {
        record("consent " + std::string(key) + (consent ? " true" : " false"));
    }
    void start(StartCompletion onStarted) override {
        record("start");
        pendingStarts.push_back(std::move(onStarted));
    }
    std::shared_ptr<PlatformBanner> createBanner(std::string_view adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<PlatformInterstitial> createInterstitial(std::string_view adUnitId) override;
    std::shared_ptr<PlatformRewarded> createRewarded(std::string_view adUnitId) override;
    void loadRewardedInterstitial(std::string_view adUnitId, const AdRequest& request,
                                  RewardedInterstitialCompletion onLoaded) override;
    void loadAppOpenAd(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenCompletion onLoaded) override;
    // Does nothing because no event here is ever due by time; answers come from the test's own
    // calls.
    void deliverDueEvents(double) override {}

    /// Answers the oldest start request.
    void completeStart(const AdsStartStatus& status = {});
    /// Answers the oldest rewarded-interstitial load with an ad, or with the error when given.
    std::shared_ptr<ScriptedRewardedInterstitial> answerRewardedInterLoad(std::optional<std::string> error = {});
    // Needs a waiting app-open load. Without an error the completion gets the ad and a null error;
    // with one it gets a null ad, and null is returned here too.
    std::shared_ptr<ScriptedAppOpenAd> answerAppOpenLoad(std::optional<std::string> error = {});

    // The most recent object made for the ad unit, or null.
    std::shared_ptr<ScriptedBanner> banner(const std::string& adUnitId) const;
    std::shared_ptr<ScriptedInterstitial> interstitial(const std::string& adUnitId) const;
    std::shared_ptr<ScriptedRewarded> rewarded(const std::string& adUnitId) const;

    /// The calls recorded so far that start with the prefix, then forgets every call.
    CallLog take(const std::string& prefix = "");

private:
    void record(const std::string& what) { log->push_back(what); }
};

// The service's answers, as the scripted ads report them.
void loadSucceeds(const std::shared_ptr<ScriptedBanner>& banner);
// The failure overloads send the fixed message "No fill" and leave the loaded flag as it was.
void loadFails(const std::shared_ptr<ScriptedBanner>& banner);
void loadSucceeds(const std::shared_ptr<ScriptedInterstitial>& ad);
void loadFails(const std::shared_ptr<ScriptedInterstitial>& ad);
void loadSucceeds(const std::shared_ptr<ScriptedRewarded>& ad);
void loadFails(const std::shared_ptr<ScriptedRewarded>& ad);

} // namespace hr::test
