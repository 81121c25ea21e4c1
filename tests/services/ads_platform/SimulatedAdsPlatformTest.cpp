/*
 * Exercises the simulated ad service without an engine: time moves only when a test calls
 * deliverDueEvents, which takes the current time in seconds and not an increment. Requests queue
 * their answers, and a delivery hands out those that are due. A RecordingPresenter can stand in
 * for the screen, and the test then plays the viewer by calling the watchedToEnd and closed
 * callbacks stored with each shown ad. Without a presenter the service plays full-screen ads to
 * their end itself. The later tests cover fill modes, seeding, reading the settings file and what
 * is released when the service goes.
 */
#include "services/ads_platform/SimulatedAdsPlatform.h"

#include "engine/core/Log.h"
#include "services/ads_platform/AdPresenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hr {
namespace {

/// Records what the service puts on screen; the test plays the player.
class RecordingPresenter : public AdPresenter {
public:
    // The ad is kept whole, callbacks included, because calling those callbacks is how a test
    // tells the service what the viewer did.
    void present(FullScreenAd ad) override { shown.push_back(std::move(ad)); }
    void showBanner(int bannerId, std::string_view adUnitId, AdSize, AdPosition position) override {
        banners.push_back("show " + std::to_string(bannerId) + " " + std::string(adUnitId) + " " +
                          std::string(adPositionName(position)));
    }
    void hideBanner(int bannerId) override { banners.push_back("hide " + std::to_string(bannerId)); }

    // A further present() may move the elements, so a reference into this vector should not be
    // used after another ad has been shown.
    std::vector<FullScreenAd> shown;
    std::vector<std::string> banners;
};

SimulatedAdsConfig configWith(AdUnitBehaviour behaviour, AdsMode mode = AdsMode::Random) {
    SimulatedAdsConfig config;
    // A fixed seed makes the Random mode give the same answers in every run.
    config.seed = 99;
    config.defaultUnit = behaviour;
    config.mode = mode;
    return config;
}

/// Event names as they arrive, for checking order.
struct EventRecorder {
    std::vector<std::string> events;
    // The returned handler accepts any arguments and ignores them, so it fits signals with
    // different parameters. It holds a pointer to this recorder, which therefore has to outlive
    // the ads it listens to.
    auto note(std::string name) {
        return [this, name](auto&&...) { events.push_back(name); };
    }
};

class SimulatedAds : public ::testing::Test {
protected:
    // Takes the absolute time on the service's clock, so the values within a test must rise.
    void deliverAt(double seconds) { service.deliverDueEvents(seconds); }

    // Every load fills and is answered one second after the call.
    SimulatedAdsPlatform service{configWith({1.0, 1.0, 0.0})};
    RecordingPresenter presenter;
    EventRecorder recorder;
};

void watch(EventRecorder& recorder, PlatformInterstitial& ad) {
    ad.loaded.add(recorder.note("loaded"));
    ad.failedToLoad.add(recorder.note("failedToLoad"));
    ad.opening.add(recorder.note("opening"));
    ad.impressionRecorded.add(recorder.note("impression"));
    ad.paid.add(recorder.note("paid"));
    ad.failedToShow.add(recorder.note("failedToShow"));
    ad.closed.add(recorder.note("closed"));
}

// Impressions, payments and failed loads are not recorded for rewarded ads, so the expected lists
// for them leave those out.
void watch(EventRecorder& recorder, PlatformRewarded& ad) {
    ad.loaded.add(recorder.note("loaded"));
    ad.opening.add(recorder.note("opening"));
    ad.earnedReward.add(recorder.note("earned"));
    ad.failedToShow.add(recorder.note("failedToShow"));
    ad.closed.add(recorder.note("closed"));
}

TEST_F(SimulatedAds, ALoadAnswersOnlyInADeliveryAfterItsLatency) {
    auto ad = service.createInterstitial("unit");
    watch(recorder, *ad);
    // Puts the clock at 0 before the load, so that its answer falls due at exactly 1.0.
    deliverAt(0);
    ad->load({});
    EXPECT_TRUE(recorder.events.empty()) << "never answered inside the call";
    deliverAt(0.99);
    EXPECT_TRUE(recorder.events.empty());
    // An answer due at exactly the delivered time is included: nothing arrives at 0.99 and the
    // load answer arrives at 1.0.
    deliverAt(1.0);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(SimulatedAds, AnInterstitialIsUpUntilThePlayerClosesIt) {
    service.setPresenter(&presenter);
    auto ad = service.createInterstitial("unit");
    watch(recorder, *ad);
    ad->load({});
    deliverAt(1);
    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "used up as soon as it is asked to show";
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].kind, FullScreenAdKind::Interstitial);
    // configWith leaves the closing delay alone, so the default must reach the presenter
    // unchanged.
    EXPECT_EQ(presenter.shown[0].closeAfterSeconds, SimulatedAdsConfig{}.interstitialCloseSeconds);
    deliverAt(1.1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "impression", "paid"}));

    // With a presenter set there is no time limit: almost a minute later the last event is still
    // the payment.
    deliverAt(60);
    EXPECT_EQ(recorder.events.back(), "paid") << "it stays until closed";
    presenter.shown[0].closed();
    deliverAt(61);
    EXPECT_EQ(recorder.events.back(), "closed");
}

TEST_F(SimulatedAds, ARewardedVideoEarnsOnlyWhenWatchedToTheEnd) {
    service.setPresenter(&presenter);
    for (bool watchedToEnd : {true, false}) {
        EventRecorder events;
        auto ad = service.createRewarded("video");
        watch(events, *ad);
        ad->load({});
        // The clock runs on between the rounds. The first ends at 2 s, so the second load is due
        // at 3 and is picked up by the delivery at 11.
        deliverAt(watchedToEnd ? 1 : 11);
        ad->show();
        // The recorder keeps the ads of both rounds, so the newest one is at the back.
        FullScreenAd& shown = presenter.shown.back();
        EXPECT_GT(shown.videoSeconds, 0);
        EXPECT_EQ(shown.closeAfterSeconds, 0) << "a rewarded video can be closed at any time";
        if (watchedToEnd) shown.watchedToEnd();
        shown.closed();
        deliverAt(watchedToEnd ? 2 : 12);
        const std::vector<std::string> expected =
            watchedToEnd ? std::vector<std::string>{"loaded", "opening", "earned", "closed"}
                         : std::vector<std::string>{"loaded", "opening", "closed"};
        EXPECT_EQ(events.events, expected) << (watchedToEnd ? "watched" : "closed early");
    }
}

TEST_F(SimulatedAds, ShowingAnUnloadedAdOrASecondFullScreenAdFails) {
    service.setPresenter(&presenter);
    auto first = service.createInterstitial("first");
    auto second = service.createInterstitial("second");
    EventRecorder secondEvents;
    watch(recorder, *first);
    watch(secondEvents, *second);
    // Nothing has been loaded yet. The refusal is reported as failedToShow by the next delivery.
    first->show();
    deliverAt(0.1);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"failedToShow"});

    first->load({});
    second->load({});
    // Both loads were made at 0.1 s and are due at 1.1, so both ads are ready here.
    deliverAt(1.5);
    first->show();
    second->show();
    deliverAt(1.6);
    // The refused second ad must not reach the presenter at all.
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(secondEvents.events.back(), "failedToShow");
    // Closing the first ad frees the screen. The second is loaded again at 1.6 s, is ready by 3
    // and may then be shown.
    presenter.shown[0].closed();
    second->load({});
    deliverAt(3);
    second->show();
    EXPECT_EQ(presenter.shown.size(), 2u) << "the next one may come up once the first has closed";
}

TEST_F(SimulatedAds, WithoutAPresenterFullScreenAdsPlayToTheEndByThemselves) {
    auto ad = service.createRewarded("video");
    watch(recorder, *ad);
    ad->load({});
    deliverAt(1);
    ad->show();
    // Delivers in half-second steps, as a running game would, so that events which follow from
    // earlier ones also get their turn.
    for (double t = 1.1; t < 20; t += 0.5) deliverAt(t);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
}

struct ModeCase {
    const char* name;
    AdsMode mode;
    // A negative number means that no exact count is expected and only a wide range is checked.
    int expectedFills; // of 40 loads of a unit that fills half the time
};

class SimulatedModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SimulatedModes, DecideHowManyLoadsFill) {
    SimulatedAdsPlatform service(configWith({0.5, 0.2, 0.0}, GetParam().mode));
    int fills = 0;
    // The ads have to be kept until the delivery, because an ad dropped before its answer hears
    // nothing and would not be counted.
    std::vector<std::shared_ptr<PlatformInterstitial>> ads;
    for (int i = 0; i < 40; ++i) {
        ads.push_back(service.createInterstitial("half"));
        ads.back()->loaded.add([&] { ++fills; });
        ads.back()->load({});
    }
    service.deliverDueEvents(1);
    // Fill and NoFill override the unit's 0.5 chance, giving 40 and 0. Random has to land strictly
    // between 5 and 35, wide enough not to depend on one particular seed.
    if (GetParam().expectedFills >= 0) EXPECT_EQ(fills, GetParam().expectedFills);
    else EXPECT_TRUE(fills > 5 && fills < 35) << fills;
}

INSTANTIATE_TEST_SUITE_P(Modes, SimulatedModes,
                         ::testing::Values(ModeCase{"Fill", AdsMode::Fill, 40}, ModeCase{"NoFill", AdsMode::NoFill, 0},
                                           ModeCase{"Random", AdsMode::Random, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatedAdsSeed, TheSameSeedGivesTheSameFills) {
    // Each call builds its own service with the same seed and writes one character for every
    // answer, F for a fill and a dash for a failure.
    auto fillPattern = [] {
        SimulatedAdsPlatform service(configWith({0.5, 0.1, 0.0}));
        std::string pattern;
        std::vector<std::shared_ptr<PlatformRewarded>> ads;
        for (int i = 0; i < 32; ++i) {
            ads.push_back(service.createRewarded("half"));
            ads.back()->loaded.add([&pattern] { pattern += 'F'; });
            ads.back()->failedToLoad.add([&pattern](const AdError&) { pattern += '-'; });
            ads.back()->load({});
        }
        service.deliverDueEvents(1);
        return pattern;
    };
    const std::string first = fillPattern();
    // 32 characters for 32 loads means that no load went unanswered and none was answered twice.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(fillPattern(), first);
}

TEST(SimulatedAdsMode, TheCommandLineNamesTheModeAndAnUnknownNameChangesNothing) {
    SimulatedAdsPlatform service(configWith({0.5, 1, 0}));
    EXPECT_TRUE(service.applyMode("nofill"));
    EXPECT_EQ(service.mode(), AdsMode::NoFill);
    // Created after the valid change, so the single error counted below belongs to the unknown
    // name.
    LogCapture capture;
    EXPECT_FALSE(service.applyMode("always"));
    EXPECT_EQ(service.mode(), AdsMode::NoFill);
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(service.applyMode("fill"));
    EXPECT_EQ(service.mode(), AdsMode::Fill);
}

TEST_F(SimulatedAds, AnEmptyAdUnitNeverFillsEvenInFillMode) {
    service.setMode(AdsMode::Fill);
    auto ad = service.createInterstitial("");
    std::string message;
    ad->failedToLoad.add([&](const AdError& error) { message = error.message; });
    ad->load({});
    deliverAt(2);
    // Only the failedToLoad handler writes message, so text in it shows that the failure was
    // delivered with an explanation.
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(SimulatedAds, ABannerIsDrawnOnceLoadedAndFollowsShowHideMoveAndDestroy) {
    service.setPresenter(&presenter);
    auto banner = service.createBanner("strip", AdSize::Standard(), AdPosition::Bottom);
    banner->load({});
    deliverAt(1);
    banner->hide();
    banner->show();
    banner->setPosition(AdPosition::Top);
    banner->destroy();
    banner->show();
    // The first entry comes from the load itself, with no call to show. A move is drawn as another
    // show with the same id at the new place. After destroy the later show draws nothing, as both
    // remaining entries are hides.
    EXPECT_EQ(presenter.banners, (std::vector<std::string>{"show 1 strip Bottom", "hide 1", "show 1 strip Bottom",
                                                           "show 1 strip Top", "hide 1", "hide 1"}));
}

TEST_F(SimulatedAds, AnAdDroppedBeforeItsAnswerHearsNothing) {
    auto ad = service.createInterstitial("unit");
    int loaded = 0;
    ad->loaded.add([&] { ++loaded; });
    ad->load({});
    // Releases the test's only reference while the answer is still waiting. The delivery at 5 s is
    // long past its due time, yet the handler must not run.
    ad.reset();
    deliverAt(5);
    EXPECT_EQ(loaded, 0);
}

TEST_F(SimulatedAds, LoadCompletionsHandOverRewardedInterstitialsAndAppOpenAds) {
    service.setPresenter(&presenter);
    std::shared_ptr<PlatformRewardedInterstitial> inter;
    std::shared_ptr<PlatformAppOpenAd> appOpen;
    // These two formats have no ad object to listen to while loading: the completion receives the
    // finished ad, with a null error on success.
    service.loadRewardedInterstitial("double", {}, [&](auto ad, const AdError* error) {
        EXPECT_EQ(error, nullptr);
        inter = std::move(ad);
    });
    service.loadAppOpenAd("launch", ScreenOrientation::Portrait, {}, [&](auto ad, const AdError*) { appOpen = std::move(ad); });
    // The completion must not run inside the load call, only in a later delivery.
    EXPECT_FALSE(inter);
    deliverAt(1);
    ASSERT_TRUE(inter);
    ASSERT_TRUE(appOpen);

    bool earned = false;
    inter->dismissed.add(recorder.note("dismissed"));
    inter->show([&](const AdReward&) { earned = true; });
    presenter.shown.back().watchedToEnd();
    // The first ad has to be closed before the app-open ad is shown, since a second full-screen ad
    // is refused while one is up.
    presenter.shown.back().closed();
    deliverAt(2);
    // The reward goes to the callback passed to show(), while the dismissal comes through the ad's
    // own signal.
    EXPECT_TRUE(earned);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"dismissed"});

    appOpen->presented.add(recorder.note("presented"));
    appOpen->show();
    deliverAt(3);
    EXPECT_EQ(presenter.shown.back().kind, FullScreenAdKind::AppOpen);
    EXPECT_EQ(recorder.events.back(), "presented");
}

TEST(SimulatedAdsStart, ReportsTheConfiguredAdaptersAfterTheStartDelay) {
    SimulatedAdsConfig config;
    config.startSeconds = 0.5;
    config.startStatus.adapters = {{"One", AdapterState::Ready}, {"Two", AdapterState::NotReady}};
    SimulatedAdsPlatform service(config);
    std::vector<std::pair<std::string, AdapterState>> reported;
    service.start([&](const AdsStartStatus& status) { reported = status.adapters; });
    service.deliverDueEvents(0.4);
    EXPECT_TRUE(reported.empty());
    service.deliverDueEvents(0.5);
    // The adapters are passed on as configured, including the one that is not ready. The report is
    // due at exactly 0.5 s and a delivery at that time includes it.
    EXPECT_EQ(reported, config.startStatus.adapters);
}

TEST(SimulatedAdsConfigFile, ReadsTheShippedServiceSettingsAndFallsBackOnADamagedFile) {
    const auto shipped = std::filesystem::path(HOVERRACE_SOURCE_CONTENT_DIR) / "data" / "ads.json";
    const SimulatedAdsConfig config = SimulatedAdsConfig::load(shipped);
    // Falling back would give the default seed, so a different one shows that the file was really
    // read.
    EXPECT_NE(config.seed, SimulatedAdsConfig{}.seed);
    EXPECT_FALSE(config.startStatus.adapters.empty());
    EXPECT_FALSE(config.units.empty());
    // A unit the file does not list takes the behaviour of the default unit.
    EXPECT_EQ(config.behaviourOf("not-listed").fill, config.defaultUnit.fill);

    const auto damaged = std::filesystem::temp_directory_path() / "hoverrace-ads-service-damaged.json";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is loaded. The text breaks off inside a list, so it cannot be parsed.
    std::ofstream(damaged) << "{ \"service\": [";
    LogCapture capture;
    const SimulatedAdsConfig fallback = SimulatedAdsConfig::load(damaged);
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_EQ(fallback.seed, SimulatedAdsConfig{}.seed);
    std::filesystem::remove(damaged);
}

TEST(SimulatedAdsConfigFile, NumbersOutOfRangeOrOfTheWrongTypeAreRefused) {
    struct Case {
        const char* service;
        const char* fragment;
    };
    // Each fragment names the path to the refused value, such as service.units.sim/a, so the test
    // also holds the message to pointing at the right place in the file.
    const Case cases[] = {
        {R"({"interstitialCloseSeconds": 1e300})", "service: \"interstitialCloseSeconds\" must be a number from 0 to 60"},
        {R"({"rewardedVideoSeconds": -1})", "\"rewardedVideoSeconds\""},
        {R"({"startSeconds": "soon"})", "\"startSeconds\""},
        {R"({"seed": -5})", "\"seed\" must be a whole number"},
        {R"({"seed": 1.5})", "\"seed\""},
        {R"({"defaultUnit": {"fill": 2}})", "service.defaultUnit: \"fill\" must be a number from 0 to 1"},
        {R"({"units": {"sim/a": {"loadSeconds": 1e9}}})", "service.units.sim/a: \"loadSeconds\""},
        {R"({"units": {"sim/a": 3}})", "service.units.sim/a must be an object"},
        {R"({"adapters": [{"ready": true}]})", "adapter needs a text \"name\""},
        {R"({"adapters": {"name": "A"}})", "\"adapters\" must be a list"},
        {R"({"reward": {"type": "coins", "amount": 1e12}})", "service.reward: \"amount\""},
    };
    const auto file = std::filesystem::temp_directory_path() / "hoverrace-ads-service-ranges.json";
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::trunc) << "{\"service\": " << c.service << "}";
        // A new capture for every case, so exactly one error has to come from this file alone.
        LogCapture capture;
        const SimulatedAdsConfig config = SimulatedAdsConfig::load(file);
        EXPECT_EQ(config.interstitialCloseSeconds, SimulatedAdsConfig{}.interstitialCloseSeconds) << c.service;
        // An ASSERT, because the next line takes the first captured line for its message and needs
        // one to exist.
        ASSERT_EQ(capture.count(LogLevel::Error), 1) << c.service;
        EXPECT_TRUE(capture.contains(c.fragment)) << capture.lines().front().text;
    }
    // The upper limit itself is allowed: 60 is accepted where the first case names the range 0 to
    // 60. The seed is 2 to the power 53, up to which a double holds every whole number exactly,
    // and it must come back unchanged.
    std::ofstream(file, std::ios::trunc) << R"({"service": {"interstitialCloseSeconds": 60, "seed": 9007199254740992}})";
    const SimulatedAdsConfig edge = SimulatedAdsConfig::load(file);
    EXPECT_EQ(edge.interstitialCloseSeconds, 60);
    EXPECT_EQ(edge.seed, 9007199254740992u);
    std::filesystem::remove(file);
}

} // namespace
} // namespace hr

namespace hr {
namespace {

// Answers still waiting when the service goes must not keep its network, their ads or their
// callers alive: nothing of them may outlive the service object.
TEST(SimulatedAdsLifetime, PendingAnswersDieWithTheService) {
    auto caller = std::make_shared<int>(0); // stands for whatever a completion holds
    // Weak pointers let the test see whether the ads are gone without keeping them alive itself.
    std::weak_ptr<PlatformRewarded> playing;
    std::weak_ptr<PlatformInterstitial> loading;
    {
        // Locals are destroyed in reverse order, so the two ad pointers below are released before
        // the service. After that only something the service holds could still keep an ad alive.
        SimulatedAdsPlatform service{configWith({1.0, 1.0, 0.0}, AdsMode::Fill)};
        service.start([caller](const AdsStartStatus&) {});
        service.loadAppOpenAd("open", ScreenOrientation::Portrait, {}, [caller](auto, const AdError*) {});
        service.loadRewardedInterstitial("inter", {}, [caller](auto, const AdError*) {});
        auto interstitial = service.createInterstitial("unit");
        interstitial->load({});
        loading = interstitial;
        auto rewarded = service.createRewarded("video");
        rewarded->load({});
        service.deliverDueEvents(5);
        rewarded->show(); // no presenter: the service plays it and queues its close
        playing = rewarded;
    }
    // Three completions each took a copy of caller. A count of 1 means that all of them have been
    // destroyed and only the test's own pointer is left.
    EXPECT_EQ(caller.use_count(), 1) << "a pending completion outlived the service";
    EXPECT_TRUE(playing.expired()) << "the playing video outlived the service";
    EXPECT_TRUE(loading.expired()) << "the loading interstitial outlived the service";
}

} // namespace
} // namespace hr
