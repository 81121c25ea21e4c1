#include "content/RaceSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"
#include "game/data/LevelProgress.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/screens/GameOver.h"
#include "game/replay/InputRecorder.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/Player.h"

#include <fmt/format.h>

namespace hr {

RaceSession::RaceSession(Engine& engine, const RaceSetup& setup) : engine_(engine), setup_(setup), menus_(engine) {
    outcome_.opponentShares.reserve(16); // filled at the finish, mid-race, where nothing should allocate
}

bool RaceSession::start() {
    GameConstants::ResetGamePlayVariables();
    if (setup_.throughMenus) {
        const std::string* first = engine_.scenes().sceneNameAt(0);
        return first && engine_.scenes().loadNow(*first) != nullptr;
    }
    GameConstants::SelectedRegionIndex = setup_.region;
    GameConstants::SelectedLevelIndex = setup_.level;
    GameConstants::SelectedVehicleIndex = setup_.ship;
    return engine_.scenes().loadNow(fmt::format("GamePlay_Region_{}", setup_.region)) != nullptr;
}

void RaceSession::frame(float seconds) {
    beforeFrame(seconds);
    engine_.frame(seconds);
    afterFrame();
}

void RaceSession::beforeFrame(float seconds) {
    standInForThePlayer();
    if (setup_.throughMenus && setup_.closeObjectivePanel) menus_.beforeFrame();
    if (recorder_) recorder_->captureFrame(seconds);
    if (const GamePlayManager* manager = GamePlayManager::Instance.get()) outcome_.laps = manager->Laps();
}

void RaceSession::afterFrame() {
    noteTheFinish();
    if (!atResult() || outcome_.recorded) return;
    outcome_.reachedResult = true;
    outcome_.status = GameConstants::GameOverValue;
    outcome_.position = GameConstants::wonPosition;
    outcome_.time = GameConstants::timeElapsed;
    outcome_.raceSeconds = GameConstants::timeElapsedInSeconds;
    outcome_.coins = GameConstants::collectedCoins;
    noteTheRecord();
}

// What the result panel wrote, read back from the store as a later run would find it.
void RaceSession::noteTheRecord() {
    const GameOver* gameOver = GameOver::instance.get();
    if (!gameOver || !gameOver->RaceRecorded()) return;
    const SettingsStore& store = engine_.settings();
    outcome_.recorded = true;
    outcome_.cash = store.getInt(GameConstants::P_Cash, 0);
    outcome_.gold = store.getInt(GameConstants::P_Gold, 0);
    outcome_.bestTime = store.getFloat(LevelProgress::BestTimeKey(setup_.region, setup_.level), 0);
}

bool RaceSession::atResult() const {
    const Scene* active = engine_.scenes().activeScene();
    return active && active->name() == "GameOver";
}

// Closes ads once they let it, reads the objective and presses OK, and hands over to the
// autopilot before the start.
void RaceSession::standInForThePlayer() {
    if (releaseAutopilotKey_) {
        engine_.input().setKey("G", false);
        releaseAutopilotKey_ = false;
    }
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    if (setup_.closeObjectivePanel) {
        // Ads come before and after the racing, never during it, so racing frames skip the search.
        if (!manager || !manager->GamePlayBegun()) closeFullScreenAd();
        if (!okButton_) okButton_ = engine_.scenes().findPath("ObjectivePanel/Content/Box/Ok-Button");
        if (okButton_ && okButton_->activeInHierarchy()) engine_.ui().click(*okButton_);
    }
    // Before the start, so the autopilot flies from the first step of the race at any frame rate.
    if (setup_.autopilot && !handedOver_ && manager && Player::Instance) {
        engine_.input().setKey("G", true);
        handedOver_ = true;
        releaseAutopilotKey_ = true;
    }
}

// A full-screen ad covers every button, so a player closes it first, as soon as it can be closed.
void RaceSession::closeFullScreenAd() {
    if (!adCloseButton_) adCloseButton_ = engine_.scenes().findPath("AdOverlay/CloseButton");
    Node* close = adCloseButton_.get();
    if (!close || !close->activeInHierarchy()) return;
    const Button* button = close->getComponent<Button>();
    if (button && button->interactable()) engine_.ui().click(*close);
}

// When the player crosses the line for the last time, where is everybody else?
void RaceSession::noteTheFinish() {
    const Player* player = Player::Instance.get();
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    if (finishNoted_ || !player || !player->raceEnded || !manager || !manager->Level()) return;
    finishNoted_ = true;
    const Level& level = *manager->Level();
    if (!level.WaypointCircuit()) return;
    const float race = level.WaypointCircuit()->length() * static_cast<float>(manager->Laps());
    for (const Ref<AiShip>& ship : level.AiShips()) {
        const auto* tracker = ship ? ship->node().getComponent<DistanceTracker>() : nullptr;
        if (tracker) outcome_.opponentShares.push_back(tracker->progressDistance / race);
    }
}

} // namespace hr
