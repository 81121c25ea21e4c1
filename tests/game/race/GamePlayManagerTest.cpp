/*
 * Plays whole races through the engine's frames and checks what the race's manager sets in motion:
 * the control scene's load, the cut-scene, the objective panel, the countdown, the finish and the
 * result scene. A test registers level templates, may alter the manager through a hook while its
 * scene is built, then loads the race and steps it to the stage it needs. Results are read from
 * singletons and the shared game constants, so a selection must be set before the race is loaded.
 * Many checks turn on which waits count frames and which count game time, as the latter stand
 * still while the time scale is 0.
 */
#include "RaceFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/data/GameManager.h"
#include "game/menus/MySoundManager.h"
#include "game/race/RaceTimeText.h"

#include <set>

namespace hr {
namespace {

class GamePlayManagerTest : public RaceFixture {
protected:
    const char* activeSceneName() { return engine.scenes().activeScene()->name().c_str(); }
    bool controlSceneLoaded() { return engine.scenes().sceneByName("Controller") != nullptr; }
    Text& countDownText() const { return *GamePlayUiManager::Instance->countDownText; }
    // The key is down for exactly one frame; the release is set after that frame has run, so the
    // game first sees it in the next one.
    void pressKey(const char* key) {
        engine.input().setKey(key, true);
        frames(1);
        engine.input().setKey(key, false);
    }
};

TEST_F(GamePlayManagerTest, ARaceGoesFromTheLevelsLoadThroughCutSceneAndObjectiveToTheCountdownsEnd) {
    addLevelTemplates({.aiShips = 2, .cutSceneSeconds = 2});
    LogCapture log;
    loadRace();
    frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->node().name(), "L1");
    frames(2); // the control scene loads, its manager spawns the ship, then the manager hands over
    ASSERT_NE(playerShip(), nullptr);
    EXPECT_EQ(playerShip()->position(), level()->SpawnPoint()->position());
    const std::vector<Ref<DistanceTracker>>& handed = HUDManager::instance->aiShips;
    ASSERT_EQ(handed.size(), 2u);
    // The order matters as well as the count: entry i of the HUD's list must belong to opponent i.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(handed[i].get(), aiShip(i).node().getComponent<DistanceTracker>());
    EXPECT_TRUE(level()->cinimatic->activeSelf()) << "the cut-scene plays";
    EXPECT_FALSE(objectivePanel->node().activeSelf());

    ASSERT_TRUE(runUntil([this] { return objectivePanel->node().activeSelf(); }, 200));
    EXPECT_FALSE(level()->cinimatic->activeSelf());
    EXPECT_EQ(objectivePanel->objectiveText->text(), "Objective of level 1");
    EXPECT_EQ(engine.time().timeScale(), 0);
    // With the time scale at 0 these frames add no game time, so neither the countdown nor the
    // opponents may start.
    frames(120);
    EXPECT_EQ(countDownText().text(), "") << "the countdown waits for the player";
    EXPECT_FALSE(aiShip(0).inRace);

    std::vector<std::string> shown;
    // Added before the panel closes, so the callback is in place when the countdown ends. It
    // checks the order: the event comes first, and the race counts as begun only afterwards, as
    // the check below the loop confirms.
    StartingPoint::instance->onCountDownEnded.add([&] {
        EXPECT_FALSE(GamePlayManager::Instance->GamePlayBegun()) << "raised before the race starts";
    });
    closeObjective();
    EXPECT_EQ(engine.time().timeScale(), 1);
    for (int i = 0; i < 300; ++i) {
        // The text is sampled before each frame and kept only when it differs from the last entry,
        // so the list holds the sequence and not the durations. The leading empty entry is the
        // text before the countdown, the closing one shows that GO is cleared.
        if (shown.empty() || shown.back() != countDownText().text()) shown.push_back(countDownText().text());
        frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "READY", "3", "2", "1", "GO", ""}));
    EXPECT_TRUE(GamePlayManager::Instance->GamePlayBegun());
    EXPECT_TRUE(aiShip(0).inRace && aiShip(1).inRace);
    EXPECT_TRUE(Player::Instance->RaceShip()->controlls);
    EXPECT_TRUE(log.contains("Count Down Ended"));
    EXPECT_TRUE(log.contains("GamePlay Begun"));
}

TEST_F(GamePlayManagerTest, TheSetUpStartsTheRaceMusic) {
    addLevelTemplates();
    // The clip is registered under the same name that the hook below writes into the sound
    // settings; the lookup goes by that name.
    engine.clips().add("Race", std::make_shared<AudioClip>("Race", 8000, std::vector<float>(800, 0.1f)));
    AudioSource* music = nullptr;
    // The hook adds the settings and the sound manager while the scene is being built, so both
    // exist when the set-up asks for music. It writes to a local variable, so the race must be
    // loaded within this test.
    onGamePlaySceneBuilt = [&music](GamePlayManager& manager) {
        Scene& scene = *manager.node().scene();
        scene.createRoot("GameManager").addComponent<GameManager>().gameSettings.soundClips.gamePlay = "Race";
        Node& sound = scene.createRoot("SoundManager");
        music = &sound.addComponent<AudioSource>();
        sound.addComponent<MySoundManager>();
    };
    loadRace();
    frames(1);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name(), "Race");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GamePlayManagerTest, AnOpenObjectivePanelHoldsGameTimeButNotTheFrameCountedControlSceneLoad) {
    addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 2});
    // An active panel brings the time scale to 0 before the level has set itself up, so whatever
    // moves during the next 200 frames does not depend on game time.
    onGamePlaySceneBuilt = [this](GamePlayManager&) { objectivePanel->node().setActive(true); };
    loadRace();
    frames(200);
    EXPECT_EQ(engine.time().timeScale(), 0);
    ASSERT_NE(playerShip(), nullptr) << "the load counts frames";
    EXPECT_EQ(playerShip()->position(), level()->SpawnPoint()->position());
    EXPECT_TRUE(level()->cinimatic->activeSelf());
    EXPECT_EQ(level()->cinimatic->getComponent<Timeline>()->time(), 0) << "the cut-scene stands";
    EXPECT_EQ(ControllerUiManager::instance->Timer()->TimeElapsedInSeconds(), 0) << "the clock stands";
    frames(1);
    closeObjective();
    seconds(1);
    // The bound is a little under the second that was run, so the clock may start some frames
    // after the panel closes.
    EXPECT_GT(ControllerUiManager::instance->Timer()->TimeElapsedInSeconds(), 0.9f);
}

TEST_F(GamePlayManagerTest, ALevelWithoutCutSceneOpensTheObjectiveAndArmsTheCountdownAsTheSetUpEnds) {
    addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 0});
    loadRace();
    // Two frames and then one pin the exact frame: a panel that opens earlier fails the first
    // check, one that opens later fails the second.
    frames(2);
    EXPECT_FALSE(objectivePanel->node().activeSelf());
    frames(1); // the frame in which the control scene's load is seen to be done
    EXPECT_TRUE(objectivePanel->node().activeSelf());
    EXPECT_TRUE(StartingPoint::instance->_animator->getBool("Begun"));
}

TEST_F(GamePlayManagerTest, TestModeRacesTheTestShipAndTemplateWithTheSelectedLevelsLapsAndObjective) {
    addLevelTemplates();
    engine.templates().add("Vehicles/2", [](Node& ship) { BuildShip(ship); });
    GameConstants::SelectedLevelIndex = 2;
    // The test ids replace the ship and the level's template, but not the selected level: L4 is
    // raced while laps and objective come from entry 2. The selected ship is overwritten with 2,
    // the selected level stays as it was.
    onGamePlaySceneBuilt = [](GamePlayManager& manager) {
        manager.testMode = true;
        manager.testVehicleId = 2;
        manager.testLevelId = 4;
    };
    runToObjective();
    EXPECT_EQ(GameConstants::SelectedVehicleIndex, 2);
    EXPECT_EQ(playerShip()->name(), "2");
    EXPECT_EQ(level()->node().name(), "L4");
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 2);
    EXPECT_EQ(GamePlayManager::Instance->Laps(), 3);
    EXPECT_EQ(objectivePanel->objectiveText->text(), "Objective of level 2");
}

TEST_F(GamePlayManagerTest, AMissingOrBrokenLevelTemplateLogsOneErrorAndFallsBackToTheMainMenu) {
    // L1 is registered with a child but no level component, and L7 is not registered at all, which
    // gives the two ways a template can fail. The usual templates are left out, as they would
    // supply a working L1.
    engine.templates().add("Levels/R1/L1", [](Node& root) { root.addChild("NoLevelHere"); });
    const struct {
        int level;
        const char* named;
    } cases[] = {{7, "\"Levels/R1/L7\""}, {1, "\"Levels/R1/L1\" has no Level"}};
    // The second pass starts from the main menu that the first one fell back to, so loading a race
    // must work again after a failure. Each pass has its own capture, so the count of one error
    // holds per case.
    for (const auto& c : cases) {
        GameConstants::SelectedLevelIndex = c.level;
        LogCapture log;
        loadRace();
        frames(1);
        EXPECT_EQ(log.count(LogLevel::Error), 1) << c.named;
        EXPECT_TRUE(log.contains(c.named));
        EXPECT_STREQ(activeSceneName(), "MainMenu");
        EXPECT_FALSE(controlSceneLoaded());
    }
}

TEST_F(GamePlayManagerTest, AShortLevelRewardsTableLogsAnErrorAndRacesWithDefaults) {
    addLevelTemplates();
    GameConstants::SelectedLevelIndex = 5;
    // Three entries cannot hold number 5, so laps and objective must equal those of a
    // default-constructed reward.
    onGamePlaySceneBuilt = [](GamePlayManager& manager) { manager.levelRewards.LevelReward.resize(3); };
    LogCapture log;
    runToObjective();
    EXPECT_TRUE(log.contains("no entry 5"));
    EXPECT_EQ(GamePlayManager::Instance->Laps(), Reward{}.laps);
    EXPECT_EQ(objectivePanel->objectiveText->text(), Reward{}.objectiveStatement);
}

TEST_F(GamePlayManagerTest, TheMKeyDuringTheCountdownEndsTheRaceAtOnce) {
    addLevelTemplates();
    runToObjective();
    frames(1);
    closeObjective();
    ASSERT_TRUE(runUntil([this] { return countDownText().text() == "3"; }, 300));
    // The capture starts only once the countdown shows 3, so the completion line must come from
    // the key press.
    LogCapture log;
    pressKey("M");
    EXPECT_EQ(GameConstants::GameOverValue, GameOverStatus::Success);
    EXPECT_EQ(GameConstants::wonPosition, 0) << "no position check has run yet";
    const Timer& timer = *ControllerUiManager::instance->Timer();
    // The text and the seconds are stored separately; formatting the seconds again proves that
    // both come from the same reading.
    EXPECT_EQ(GameConstants::timeElapsed, std::string(RaceTimeText(GameConstants::timeElapsedInSeconds).view()));
    EXPECT_GT(GameConstants::timeElapsedInSeconds, 2) << "cut-scene and countdown count";
    // The stored time is a reading taken at the finish, so the timer may stand at that value or
    // later, but not earlier.
    EXPECT_LE(GameConstants::timeElapsedInSeconds, timer.TimeElapsedInSeconds());
    EXPECT_FALSE(GamePlayManager::Instance->GamePlayBegun());
    EXPECT_TRUE(Player::Instance->raceEnded);
    EXPECT_TRUE(Player::Instance->autopilotState);
    EXPECT_FALSE(Player::Instance->RaceShip()->controlls);
    EXPECT_FALSE(ControllerUiManager::instance->node().child(0).activeSelf()) << "the control panel hides";
    EXPECT_TRUE(log.contains("Level Completed"));
}

TEST_F(GamePlayManagerTest, TheResultSceneLoadsThreeSecondsOfGameTimeAfterTheFinish) {
    addLevelTemplates();
    runToRace();
    int completions = 0;
    // The completion event is raised within the finishing call itself: the counter is checked
    // before another frame runs.
    level()->OnLevelCompleteEvent.add([&] { ++completions; });
    GamePlayManager::Instance->RaceEnded();
    EXPECT_EQ(completions, 1);
    engine.time().setTimeScale(0);
    frames(600);
    EXPECT_STREQ(activeSceneName(), "GamePlay_Region_1") << "the delay runs on game time";
    engine.time().setTimeScale(1);
    // 2.9 s and then 0.2 s bracket the delay: the scene must still be there at 2.9 and gone by
    // 3.1.
    seconds(2.9f);
    EXPECT_STREQ(activeSceneName(), "GamePlay_Region_1");
    seconds(0.2f);
    EXPECT_STREQ(activeSceneName(), "GameOver");
    EXPECT_FALSE(controlSceneLoaded());
}

TEST_F(GamePlayManagerTest, TheRaceIsLostBehindTheLevelsRequiredPosition) {
    addLevelTemplates();
    GameConstants::SelectedLevelIndex = 2; // requires second place, with two opponents
    runToRace();
    const struct {
        int position;
        GameOverStatus result;
    } cases[] = {{1, GameOverStatus::Success}, {2, GameOverStatus::Success}, {3, GameOverStatus::Failure}};
    HUDManager& hud = *HUDManager::instance;
    ASSERT_EQ(hud.aiShips.size(), 2u);
    // No frame runs inside this loop, so the delayed result scene cannot replace the race between
    // cases, and the distances set here are the ones that get ranked. Starting play again at the
    // top of each pass lets the same race finish three times.
    for (const auto& c : cases) {
        // The finish ranks the ships where they are at that step: c.position - 1 opponents ahead.
        GamePlayManager::Instance->StartGamePlay();
        hud.playerShip->progressDistance = 0;
        for (std::size_t i = 0; i < hud.aiShips.size(); ++i) {
            // The player stands at 0, so +50 is ahead and -50 behind. For position 2, opponent 0
            // gets +50 and opponent 1 gets -50: one ship ahead makes second place.
            hud.aiShips[i]->progressDistance = static_cast<int>(i) < c.position - 1 ? 50.0f : -50.0f;
        }
        GamePlayManager::Instance->RaceEnded();
        EXPECT_EQ(GameConstants::wonPosition, c.position);
        EXPECT_EQ(GameConstants::GameOverValue, c.result) << "position " << c.position;
    }
}

TEST_F(GamePlayManagerTest, TheSpawnPointHidesFiveSecondsOfGameTimeAfterTheStart) {
    addLevelTemplates();
    runToRace();
    Node& spawn = *level()->SpawnPoint();
    // The game time adds up to 4.9 s before the first check and 5.1 s before the second; the 300
    // frozen frames between must add nothing.
    seconds(4.5f);
    engine.time().setTimeScale(0);
    frames(300);
    engine.time().setTimeScale(1);
    seconds(0.4f);
    EXPECT_TRUE(spawn.activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(spawn.activeSelf());
}

TEST_F(GamePlayManagerTest, TheVolumesEffectsFollowTheControlManagersFlagsEveryFrame) {
    addLevelTemplates();
    // The bloom is removed before the set-up looks for it, so the manager has to run with no glow
    // effect even while the glow flag is switched on below.
    onGamePlaySceneBuilt = [](GamePlayManager& manager) { manager.v->bloom.reset(); };
    runToObjective();
    PostEffects& volume = *GamePlayManager::Instance->v;
    EXPECT_EQ(GamePlayManager::Instance->glow, nullptr) << "a volume without bloom";
    // Three passes cover both switching off and switching on again, so an effect that is set only
    // once fails.
    for (bool blur : {true, false, true}) {
        ControllerManager::Instance->blur = blur;
        ControllerManager::Instance->glow = !blur;
        frames(1);
        EXPECT_EQ(volume.motionBlur->enabled, blur);
    }
}

} // namespace
} // namespace hr
