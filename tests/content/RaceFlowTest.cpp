#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/MediationSettings.h"
#include "game/data/GameConstants.h"
#include "game/data/GameServices.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/race/StartingPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60;

// A real race of region 1, level 2 over the run's services (ads that fill, purchases that
// complete), with a stand-in player who closes ads and the objective panel as they come.
class RaceFlowTest : public ::testing::Test {
protected:
    RaceFlowTest() {
        MediationSettings::ResetToInitialValues();
        engine.platform().setScreenSize(1920, 1080);
        auto controller = std::make_shared<ControllerSceneSettings>();
        controller->contentDir = contentDirectory();
        registerContent(engine, controller);
        createGameManager(engine);
        createSoundManager(engine);
        EXPECT_TRUE(startAdsService(engine, "fill"));
        EXPECT_TRUE(startPurchaseService(engine, "ok", {}));
        createGameServices(engine).InitialiseAds(true);
        EXPECT_TRUE(session.start());
    }
    ~RaceFlowTest() override { MediationSettings::ResetToInitialValues(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) session.frame(kFrame);
    }
    bool runUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            session.frame(kFrame);
        }
        return done();
    }
    Node* find(const char* path) { return engine.scenes().findPath(path, false); }
    bool shown(const char* path) { return find(path) != nullptr; }
    bool click(const char* path) {
        Node* node = find(path);
        return node && engine.ui().click(*node);
    }
    std::string countdown() const { return StartingPoint::instance ? StartingPoint::instance->currentCountValue : ""; }
    bool racing() const { return GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun(); }
    bool everySoundMuted(bool muted) {
        const auto sources = allAudioSources(engine);
        return !sources.empty() &&
               std::all_of(sources.begin(), sources.end(), [muted](const AudioSource* s) { return s->mute == muted; });
    }
    void pause() {
        ASSERT_TRUE(click("Pause-Button"));
        frames(1);
        ASSERT_TRUE(shown("PausePanel"));
    }

    Engine engine;
    RaceSession session{engine, RaceSetup{1, 2, 6, true, true}};
};

TEST_F(RaceFlowTest, PausingDuringTheCountdownHoldsItAndResumingGoesOnFromThere) {
    ASSERT_TRUE(runUntil([this] { return countdown() == "3"; }, 60 * 30));
    pause();
    EXPECT_EQ(engine.time().timeScale(), 0);
    EXPECT_TRUE(everySoundMuted(true));
    const double pausedAt = engine.time().time();
    frames(60 * 5);
    EXPECT_EQ(countdown(), "3");
    EXPECT_EQ(engine.time().time(), pausedAt) << "no game time passes while paused";
    EXPECT_FALSE(racing());

    ASSERT_TRUE(click("PausePanel/ResumeBtn"));
    frames(1);
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_TRUE(everySoundMuted(false));
    // "3", "2", "1", "GO": the rest of the count, not a new one.
    EXPECT_TRUE(runUntil([this] { return racing(); }, 60 * 4));
}

TEST_F(RaceFlowTest, RestartRacesTheSameLevelAgainFromItsCutScene) {
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    frames(60 * 3);
    pause();
    const GamePlayManager* before = GamePlayManager::Instance.get();
    ASSERT_TRUE(click("PausePanel/RestartBtn"));
    frames(2);
    ASSERT_TRUE(GamePlayManager::Instance);
    EXPECT_NE(GamePlayManager::Instance.get(), before) << "the gameplay scene was loaded again";
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_TRUE(everySoundMuted(false));
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 2);
    EXPECT_TRUE(runUntil([] { return GamePlayManager::Instance->Level() && GamePlayManager::Instance->Level()->cinimatic &&
                                     GamePlayManager::Instance->Level()->cinimatic->activeSelf(); },
                         60))
        << "the level starts over with its cut-scene";
    EXPECT_FALSE(racing());
}

TEST_F(RaceFlowTest, SkippingTheLevelWithAWatchedVideoOpensTheNextLevelWithoutAReward) {
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    frames(60 * 3); // the first rewarded video has loaded by now
    const int cash = engine.settings().getInt("CASH", 0);
    pause();
    ASSERT_TRUE(click("PausePanel/SkipLevelBtn"));
    frames(2);
    ASSERT_TRUE(shown("AdOverlay"));
    frames(static_cast<int>(60 * 8.5)); // the video plays in real time while the game stands still
    ASSERT_TRUE(click("AdOverlay/CloseButton"));
    frames(3);
    EXPECT_EQ(engine.settings().getInt("UnlockedLevelId_R1L2", 0), 1);
    EXPECT_EQ(engine.settings().getInt("UnlockedLevelOfRegion_R1", 0), 3);
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 3);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "GamePlay_Region_1");
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_EQ(engine.settings().getInt("CASH", 0), cash) << "a skipped level pays nothing";
}

TEST_F(RaceFlowTest, TheOffersOfThePanelFollowWhatWasBought) {
    const struct {
        const char* flag;
        bool removeAds, skip;
    } cases[] = {{nullptr, true, true}, {"RemoveAds", false, true}, {"UnlockEverything", false, false}};
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "nothing bought");
        if (c.flag) engine.settings().setInt(c.flag, 1);
        pause();
        EXPECT_EQ(shown("PausePanel/RemoveAdsBtn"), c.removeAds);
        EXPECT_EQ(shown("PausePanel/SkipLevelBtn"), c.skip);
        ASSERT_TRUE(click("PausePanel/ResumeBtn"));
        frames(1);
    }
}

TEST_F(RaceFlowTest, AdRemovalCanBeBoughtWhileTheGameStandsStill) {
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    pause();
    ASSERT_TRUE(click("PausePanel/RemoveAdsBtn"));
    frames(2);
    EXPECT_EQ(engine.settings().getInt("RemoveAds", 0), 1);
    EXPECT_EQ(engine.time().timeScale(), 0) << "still paused";
}

TEST_F(RaceFlowTest, NoBannerCoversTheControlsWhileRacing) {
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    frames(2);
    const BannerAdManager* banner = GameServices::instance->adsPlugin->currentBanner();
    ASSERT_NE(banner, nullptr) << "the banner loaded while the level was introduced";
    EXPECT_FALSE(banner->isShowingAd);
}

} // namespace
} // namespace hr
