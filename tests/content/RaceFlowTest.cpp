/*
 * Plays real races headless, one fixed time step at a time, and checks the flow around them:
 * pausing, restarting, skipping, buying, settings, key bindings. The fixture builds the engine,
 * registers the content, starts the ad and purchase services and then the session; each test steps
 * frames until the race reaches a wanted state, clicks UI nodes by path and reads the results from
 * the UI, the settings store and the game's static instances. A click is followed by a frame or
 * more before its effect is checked. The derived fixture runs the same setup with the autopilot
 * off, so that key presses steer the ship.
 */
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/MediationSettings.h"
#include "game/data/GameConstants.h"
#include "game/data/GameServices.h"
#include "game/menus/MySoundManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/race/StartingPoint.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace hr {
namespace {

// One step is a sixtieth of a second, so the limits below read as seconds: 60 * 30 is 1800 frames,
// or thirty seconds.
constexpr float kFrame = 1.0f / 60;

// A real race of region 1, level 2 over the run's services (ads that fill, purchases that
// complete), with a stand-in player who closes ads and the objective panel as they come.
class RaceFlowTest : public ::testing::Test {
protected:
    // The order matters: the managers, ads and purchases are in place before session.start(), so
    // the scenes it runs find them. The mediation settings are static and outlive the fixture,
    // hence the reset before anything reads them.
    explicit RaceFlowTest(RaceSetup setup = RaceSetup{1, 2, 6, true, true}) : session(engine, setup) {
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
    // Resets the static settings again, so a later test in the same process does not inherit what
    // this one changed.
    ~RaceFlowTest() override { MediationSettings::ResetToInitialValues(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) session.frame(kFrame);
    }
    // Tests the condition before each frame, so a state that already holds costs no frame, and
    // once more after the last one. A false result means that `most` frames went by without it.
    bool runUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            session.frame(kFrame);
        }
        return done();
    }
    // A null result is what shown() reports as not shown, and click() turns it into false instead
    // of passing it on to the UI.
    Node* find(const char* path) { return engine.scenes().findPath(path, false); }
    bool shown(const char* path) { return find(path) != nullptr; }
    bool click(const char* path) {
        Node* node = find(path);
        return node && engine.ui().click(*node);
    }
    // There may be no StartingPoint yet; the check lets runUntil poll this from the first frame.
    std::string countdown() const { return StartingPoint::instance ? StartingPoint::instance->currentCountValue : ""; }
    bool racing() const { return GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun(); }
    // An empty list fails for either value of `muted`; all_of alone would be true for it and the
    // check would prove nothing.
    bool everySoundMuted(bool muted) {
        const auto sources = allAudioSources(engine);
        return !sources.empty() &&
               std::all_of(sources.begin(), sources.end(), [muted](const AudioSource* s) { return s->mute == muted; });
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
    // failure already recorded.
    void pause() {
        ASSERT_TRUE(click("Pause-Button"));
        frames(1);
        ASSERT_TRUE(shown("PausePanel"));
    }

    // Must stay declared before the session, which is constructed from it and is therefore
    // destroyed first.
    Engine engine;
    RaceSession session;
};

TEST_F(RaceFlowTest, PausingDuringTheCountdownHoldsItAndResumingGoesOnFromThere) {
    ASSERT_TRUE(runUntil([this] { return countdown() == "3"; }, 60 * 30));
    pause();
    EXPECT_EQ(engine.time().timeScale(), 0);
    EXPECT_TRUE(everySoundMuted(true));
    const double pausedAt = engine.time().time();
    // Five seconds of frames, longer than the four allowed below for the rest of the count, so a
    // countdown that ignored the pause would have moved on from "3" by now.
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
    // Counted, not compared by address: the new manager may well be made where the old one was.
    const int scenesBuilt = engine.scenes().scenesBuilt();
    ASSERT_TRUE(click("PausePanel/RestartBtn"));
    frames(2);
    ASSERT_TRUE(GamePlayManager::Instance);
    EXPECT_GT(engine.scenes().scenesBuilt(), scenesBuilt) << "the gameplay scene was loaded again";
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_TRUE(everySoundMuted(false));
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 2);
    // Level() and its cut-scene are tested for null first, because the reloaded scene may need
    // some frames before they exist; one second is allowed.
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
    // 510 frames. The session is still stepped at the full frame time although the time scale is
    // 0, which is what lets the video run to its end.
    frames(static_cast<int>(60 * 8.5)); // the video plays in real time while the game stands still
    ASSERT_TRUE(click("AdOverlay/CloseButton"));
    frames(3);
    // Skipping level 2 marks it in its own key and raises the region's unlocked level to 3, the
    // level that is then selected.
    EXPECT_EQ(engine.settings().getInt("UnlockedLevelId_R1L2", 0), 1);
    EXPECT_EQ(engine.settings().getInt("UnlockedLevelOfRegion_R1", 0), 3);
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 3);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "GamePlay_Region_1");
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_EQ(engine.settings().getInt("CASH", 0), cash) << "a skipped level pays nothing";
}

TEST_F(RaceFlowTest, TheOffersOfThePanelFollowWhatWasBought) {
    // The flags add up, since none is cleared between passes: the last case runs with both
    // RemoveAds and UnlockEverything set. Each flag is set before the panel opens, and each pass
    // ends by resuming so that the next can pause again.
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
    // The purchase has to complete on frames that advance no game time.
    frames(2);
    EXPECT_EQ(engine.settings().getInt("RemoveAds", 0), 1);
    EXPECT_EQ(engine.time().timeScale(), 0) << "still paused";
}

TEST_F(RaceFlowTest, NoBannerCoversTheControlsWhileRacing) {
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    frames(2);
    // The banner must exist before its hidden state means anything, so null is ruled out first.
    const BannerAdManager* banner = GameServices::instance->adsPlugin->currentBanner();
    ASSERT_NE(banner, nullptr) << "the banner loaded while the level was introduced";
    EXPECT_FALSE(banner->isShowingAd);
}

TEST_F(RaceFlowTest, TheSettingsOpenOverThePausePanelAndStoreEveryChangeAtOnce) {
    ASSERT_TRUE(runUntil([this] { return countdown() == "3"; }, 60 * 30));
    pause();
    ASSERT_TRUE(click("PausePanel/SettingsButton"));
    frames(1);
    ASSERT_TRUE(shown("SettingsPanel"));
    // Dereferences the node it finds, so use it only for paths that are on screen and have a Text
    // at or below them.
    auto text = [this](const char* path) { return find(path)->getComponentInChildren<Text>()->text(); };
    EXPECT_EQ(text("SettingsPanel/MusicVolumeText"), "100%");

    // Each press takes off ten points: 100 to 90 to 80, stored as 80 and mixed as 0.8.
    ASSERT_TRUE(click("SettingsPanel/MusicVolumeDown"));
    ASSERT_TRUE(click("SettingsPanel/MusicVolumeDown"));
    ASSERT_TRUE(click("SettingsPanel/RenderScaleUp")); // already at the top: stays
    ASSERT_TRUE(click("SettingsPanel/ControlSchemeButton"));
    frames(1);
    EXPECT_EQ(text("SettingsPanel/MusicVolumeText"), "80%");
    EXPECT_EQ(text("SettingsPanel/ControlSchemeButton"), "TOUCH PAD");
    EXPECT_EQ(engine.settings().getInt("OptionMusicVolume", 0), 80);
    EXPECT_EQ(engine.settings().getInt("OptionRenderScale", 0), 100);
    EXPECT_EQ(engine.settings().getInt("OptionControlScheme", 0), 1);
    EXPECT_FLOAT_EQ(engine.audioMix().music, 0.8f);
    // The pause muted this source. It is unmuted just for the reading, which should be the music
    // mix times the source's own volume, and muted again afterwards.
    MySoundManager::instance->_audioSource->mute = false;
    EXPECT_FLOAT_EQ(MySoundManager::instance->_audioSource->effectiveVolume(),
                    0.8f * std::clamp(MySoundManager::instance->_audioSource->volume, 0.0f, 1.0f));
    MySoundManager::instance->_audioSource->mute = true;

    // A key is taken only when it is free; the refused ones change nothing.
    const struct {
        // `bound` is the steer-left key after the press: it stays A through both refusals and
        // becomes J on the third.
        const char* key;
        const char* notice;
        const char* bound;
    } presses[] = {{"D", "D IS ALREADY STEER RIGHT", "A"}, {"M", "M IS KEPT FOR ENDING THE RACE", "A"}, {"J", "STEER LEFT IS ON J", "J"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        // Every attempt, refused or not, needs a new click to listen for a key. The key is
        // released after one frame so that it is not still held in the next pass.
        ASSERT_TRUE(click("SettingsPanel/SteerLeftKeyButton"));
        frames(1);
        EXPECT_EQ(text("SettingsPanel/NoticeText"), "PRESS A KEY FOR STEER LEFT");
        engine.input().setKey(press.key, true);
        frames(1);
        engine.input().setKey(press.key, false);
        EXPECT_EQ(text("SettingsPanel/NoticeText"), press.notice);
        EXPECT_EQ(GameOptions::Keys().keyOf(kSteerLeft), press.bound);
    }
    EXPECT_EQ(engine.settings().getString("KeyBinding_SteerLeft"), "J");
    EXPECT_EQ(text("SettingsPanel/SteerLeftKeyButton"), "J");

    // One reset covers both kinds of option changed above, the volume and the key binding.
    ASSERT_TRUE(click("SettingsPanel/ResetButton"));
    frames(1);
    EXPECT_EQ(text("SettingsPanel/MusicVolumeText"), "100%");
    EXPECT_EQ(GameOptions::Keys().keyOf(kSteerLeft), "A");
    EXPECT_EQ(engine.settings().getInt("OptionMusicVolume", 0), 100);

    ASSERT_TRUE(click("SettingsPanel/BackButton"));
    frames(1);
    EXPECT_FALSE(shown("SettingsPanel"));
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_EQ(engine.time().timeScale(), 0) << "still paused";
    EXPECT_EQ(countdown(), "3");
}

// The same race flown by the player, not the autopilot.
class PlayerRaceFlowTest : public RaceFlowTest {
protected:
    PlayerRaceFlowTest() : RaceFlowTest(RaceSetup{1, 2, 6, false, true}) {}
    // Valid only once the player's ship exists, so the tests call it after racing() holds.
    RaceShip& ship() { return *Player::Instance->node().getComponent<RaceShip>(); }
};

TEST_F(PlayerRaceFlowTest, AMovedKeySteersAndTheOldOneNoLonger) {
    ASSERT_EQ(GameOptions::instance->keys.rebind(kSteerLeft, "J"), RebindResult::Done);
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    engine.input().setKey("J", true);
    frames(2);
    EXPECT_EQ(ship().h, -1);
    // J is let go before A goes down, so a steering value of 0 can only mean that A no longer
    // steers.
    engine.input().setKey("J", false);
    engine.input().setKey("A", true);
    frames(2);
    EXPECT_EQ(ship().h, 0) << "A steers no more";
    engine.input().setKey("A", false);
}

TEST_F(PlayerRaceFlowTest, TheOptionsShapeTheRaceFromItsStart) {
    // A reference into the live options, changed before the race begins and without going through
    // the settings panel.
    OptionValues& values = GameOptions::instance->values;
    values.autoAccelerate = true;
    values.controlScheme = ControlScheme::TouchPad;
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    EXPECT_TRUE(ship().autoSpeed);
    // The touch pad scheme takes away the two turn buttons but keeps the brake.
    EXPECT_FALSE(shown("Controls/TouchButtons/LeftTurn"));
    EXPECT_FALSE(shown("Controls/TouchButtons/RightTurn"));
    EXPECT_TRUE(shown("Controls/TouchButtons/Brake"));
    EXPECT_TRUE(shown("Controls/Canvas/TrackPad"));
    frames(60 * 2);
    EXPECT_GT(Player::Instance->Speed(), 10) << "the ship thrusts with no key held";
}

TEST_F(PlayerRaceFlowTest, AtTheirDefaultsTheOptionsChangeNothing) {
    ASSERT_TRUE(runUntil([this] { return racing(); }, 60 * 30));
    EXPECT_FALSE(ship().autoSpeed);
    for (const char* control : {"Controls/TouchButtons/LeftTurn", "Controls/TouchButtons/RightTurn", "Controls/TouchButtons/Brake",
                                "Controls/Canvas/TrackPad"}) {
        EXPECT_TRUE(shown(control)) << control;
    }
    // The same two seconds as in the test above, with no key held: there the speed passes 10, here
    // it stays under 1, so the difference comes from autoAccelerate.
    frames(60 * 2);
    EXPECT_LT(Player::Instance->Speed(), 1) << "no thrust without a key";
}

} // namespace
} // namespace hr
