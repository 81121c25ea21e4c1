/*
 * Runs one race from the first frame to the result scene. The first frame builds the level, then a
 * sequence loads the control scene beside it, hands the level's ships to the HUD, places the
 * player and starts the cut-scene. StartGamePlay opens the controls and raises the start events.
 * RaceEnded leaves position, outcome and time in GameConstants, where they survive the scene
 * change, and lets the ship drive on by itself until the result scene loads. The HUD, player and
 * controls are looked up at each use, and a step whose object is absent is skipped.
 */
#include "game/race/GamePlayManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/controls/ControllerManager.h"
#include "game/controls/ControllerUiManager.h"
#include "game/data/GameConstants.h"
#include "game/menus/MySoundManager.h"
#include "game/race/HUDManager.h"
#include "game/race/Level.h"
#include "game/race/RaceTimeText.h"
#include "game/race/Timer.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/Player.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hr {
namespace {

constexpr const char* kControlScene = "Controller";
constexpr const char* kResultScene = "GameOver";
constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kLevelTemplatePrefix = "Levels/R1/L";
constexpr float kHideDronesDelay = 5;

// Stands in for a missing entry of the level rewards, so a short table cannot stop the race.
const Reward kDefaultReward{};

} // namespace

// The selected index counts from zero in the table: with three entries, 2 reads the last one,
// while 3 or -1 gives the shared default. The result is a reference, so callers can tell the
// default by its address.
const Reward& GamePlayManager::SelectedReward() const {
    const std::vector<Reward>& entries = levelRewards.LevelReward;
    const int index = GameConstants::SelectedLevelIndex;
    if (index < 0 || index >= static_cast<int>(entries.size())) return kDefaultReward;
    return entries[static_cast<std::size_t>(index)];
}

const std::string& GamePlayManager::ObjectiveStatement() const { return SelectedReward().objectiveStatement; }

int GamePlayManager::Laps() const { return SelectedReward().laps; }

void GamePlayManager::onFirstFrame() {
    if (MySoundManager* sound = MySoundManager::instance.get()) sound->PlayGamePlaySound();
    if (testMode) GameConstants::SelectedVehicleIndex = std::max(1, testVehicleId);
    const int levelNumber = testMode ? std::max(1, testLevelId) : GameConstants::SelectedLevelIndex;
    // On failure no sequence has been started and Level() is still null, so the rest of the setup
    // is skipped.
    if (!InstantiateLevel(levelNumber)) {
        LeaveForMainMenu();
        return;
    }
    if (GamePlayUiManager* screens = GamePlayUiManager::Instance.get()) {
        // Added before LoadController can start the cut-scene, so its end cannot come before the
        // listener is there.
        _level->OnCutSceneCompleteEvent.add(*screens, [screens] { screens->ShowObjectivePanel(); });
    }
    // Compares addresses, not values, so a real entry that happens to equal the default is not
    // reported.
    if (&SelectedReward() == &kDefaultReward) {
        Log::error("GamePlayManager: the level rewards have no entry {}; the race uses default laps and objective",
                   GameConstants::SelectedLevelIndex);
    }
    startSequence(LoadController());
    if (PostEffects* volume = v.get()) {
        // These pointers reach into the volume itself and are good only while it lives, which is
        // why SwitchEffects checks v before using them.
        blur = volume->motionBlur ? &*volume->motionBlur : nullptr;
        glow = volume->bloom ? &*volume->bloom : nullptr;
    }
}

// Number 3 loads "Levels/R1/L3". _level is set only on success, and a root without a Level is
// destroyed again so that no stray copy stays in the scene.
bool GamePlayManager::InstantiateLevel(int levelNumber) {
    const std::string path = kLevelTemplatePrefix + std::to_string(levelNumber);
    if (!engine().templates().has(path)) {
        Log::error("GamePlayManager: no level template \"{}\"; leaving the race", path);
        return false;
    }
    Node* root = engine().templates().instantiate(path);
    hr::Level* level = root ? root->getComponent<hr::Level>() : nullptr;
    if (!level) {
        Log::error("GamePlayManager: the level template \"{}\" has no Level at its root; leaving the race", path);
        if (root) root->destroy();
        return false;
    }
    _level = level;
    return true;
}

void GamePlayManager::LeaveForMainMenu() {
    SceneManager& scenes = engine().scenes();
    if (scenes.hasScene(kMainMenuScene)) scenes.load(kMainMenuScene);
}

// The checks count frames, not game time, so a panel that stops the clock cannot hold the load up.
Sequence GamePlayManager::LoadController() {
    const std::shared_ptr<const SceneLoad> load = engine().scenes().loadAdditive(kControlScene);
    bool loaded = false;
    do {
        // The state is read before the wait, so one more frame passes after the load first reports
        // done. The hand-over must follow the load, because it silently skips a HUD or player it
        // cannot find.
        loaded = load->done();
        co_await waitFrame();
    } while (!loaded);
    HandOverToLevel();
    if (hr::Level* level = Level()) level->StartCutScene();
}

void GamePlayManager::HandOverToLevel() {
    const hr::Level* level = Level();
    if (!level) return;
    if (HUDManager* hud = HUDManager::instance.get()) {
        std::vector<Ref<DistanceTracker>> trackers;
        trackers.reserve(level->AiShips().size());
        for (const Ref<AiShip>& ship : level->AiShips()) {
            // An empty ship or one without a tracker still adds a null entry, so the list keeps
            // the length and order of AiShips().
            trackers.emplace_back(ship ? ship->node().getComponent<DistanceTracker>() : nullptr);
        }
        hud->Init(std::move(trackers));
    }
    if (Player* player = Player::Instance.get()) player->AdjustStartingPosition(level->SpawnPoint());
}

// The player's ship leaves from its grid place at rest: how long it hovered there first is counted
// in frames (the loads, the fly-by), and must not decide the race.
void GamePlayManager::StartGamePlay() {
    // Set before the events are raised, so a listener that asks GamePlayBegun() already gets true.
    gamePlayBegun = true;
    hr::Level* level = Level();
    Player* player = Player::Instance.get();
    if (player && level) player->AdjustStartingPosition(level->SpawnPoint());
    if (level) level->OnLevelStartEvent.invoke();
    onGamePlayBegun.invoke();
    if (player) player->ControllsState(gamePlayBegun);
    callLater("HideDrones", kHideDronesDelay, [this] { HideDrones(); });
    Log::info("GamePlay Begun");
}

void GamePlayManager::HideDrones() {
    const hr::Level* level = Level();
    if (level && level->playerSpawnPoint) level->playerSpawnPoint->setActive(false);
}

void GamePlayManager::onFrame() {
    SwitchEffects();
    if (engine().input().keyDown("M")) RaceEnded();
}

void GamePlayManager::SwitchEffects() {
    const ControllerManager* controls = ControllerManager::Instance.get();
    if (!controls || !v) return;
    if (blur) blur->enabled = controls->blur;
    if (glow) glow->enabled = controls->glow;
}

void GamePlayManager::RaceEnded() {
    // The result is taken first: the ship keeps moving under the autopilot during raceEndDelay,
    // and later changes of place must not count.
    RecordResult();
    gamePlayBegun = false;
    HandOverToAutopilot();
    HideControlPanel();
    if (hr::Level* level = Level()) level->LevelComplete();
    startSequence(Cleanups());
}

// A finish behind the level's required position is a lost race.
GameOverStatus GamePlayManager::RaceOutcome(int position) const {
    // With a required position of 3, place 3 still succeeds and place 4 fails.
    return position > SelectedReward().requiredPosition ? GameOverStatus::Failure : GameOverStatus::Success;
}

void GamePlayManager::RecordResult() {
    HUDManager* hud = HUDManager::instance.get();
    // Ranks once more before the position is read, so the recorded place is the one at this
    // moment.
    if (hud) hud->RankNow();
    GameConstants::wonPosition = hud ? hud->PlayerPosition() : 0;
    GameConstants::GameOverValue = RaceOutcome(GameConstants::wonPosition);
    const ControllerUiManager* controls = ControllerUiManager::instance.get();
    const hr::Timer* timer = controls ? controls->Timer() : nullptr;
    GameConstants::timeElapsed = timer ? timer->TimeElapsed : std::string();
    // The seconds the clock's text shows, so a best time compares with what the player saw.
    GameConstants::timeElapsedInSeconds =
        timer ? static_cast<float>(RaceTimeText::Rounded(timer->TimeElapsedInSeconds())) : 0;
}

void GamePlayManager::HandOverToAutopilot() {
    Player* player = Player::Instance.get();
    if (!player) return;
    player->raceEnded = true;
    player->autopilotState = true;
    player->ControllsState(false);
}

void GamePlayManager::HideControlPanel() {
    const ControllerUiManager* controls = ControllerUiManager::instance.get();
    // Hides only the first child; the controls' own node stays active, and an empty node is left
    // alone.
    if (controls && controls->node().childCount() > 0) controls->node().child(0).setActive(false);
}

Sequence GamePlayManager::Cleanups() {
    co_await waitSeconds(raceEndDelay);
    engine().scenes().load(kResultScene);
}

} // namespace hr
