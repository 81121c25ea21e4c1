#include "game/replay/GhostRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"
#include "game/race/EndingPoint.h"
#include "game/race/GamePlayManager.h"
#include "game/replay/GhostRacer.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"

#include <fmt/format.h>

namespace hr {
namespace {

// Room for a ten-minute race, taken before it starts so that recording allocates nothing; a
// longer race is not kept as a ghost.
constexpr std::size_t kPoseRoom = 10 * 60 * 10;
// Steps are summed in floats: half a step of slack keeps the samples on every sixth step.
constexpr float kSlack = 1.0f / 120.0f;

} // namespace

std::filesystem::path GhostRecorder::GhostFile(Engine& engine, int region, int level) {
    const std::filesystem::path& progress = engine.settings().file();
    if (progress.empty()) return {};
    return progress.parent_path() / "ghosts" / fmt::format("R{}L{}.ghost", region, level);
}

void GhostRecorder::onCreated() { run_.poses.reserve(kPoseRoom); }

void GhostRecorder::onPhysicsStep() {
    if (done_) return;
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    const Player* player = Player::Instance.get();
    if (!manager || !player) return;
    if (!recording_) {
        recording_ = manager->GamePlayBegun() && !player->raceEnded;
        if (!recording_) return;
        run_.ship = GameConstants::SelectedVehicleIndex;
    }
    if (player->raceEnded) {
        Finish();
        return;
    }
    if (elapsed_ + kSlack >= nextSample_) {
        Sample();
        nextSample_ += GhostRun::kInterval;
    }
    elapsed_ += engine().time().fixedDeltaTime();
}

void GhostRecorder::Sample() {
    if (run_.poses.size() == run_.poses.capacity()) return; // too long to keep: Finish drops it
    const Node& ship = Player::Instance->node();
    run_.poses.push_back({ship.position(), ship.rotation()});
}

// Only a race flown to the end counts: pressing M to stop early leaves the ghost as it was.
void GhostRecorder::Finish() {
    done_ = true;
    if (!FinishedEveryLap() || run_.poses.size() == run_.poses.capacity()) return;
    Sample();
    run_.raceSeconds = GameConstants::timeElapsedInSeconds; // as the clock showed it
    const std::filesystem::path file =
        GhostFile(engine(), GameConstants::SelectedRegionIndex, GameConstants::SelectedLevelIndex);
    if (file.empty() || run_.raceSeconds <= 0) return;
    const GhostRun* best = raced ? raced->Run() : nullptr;
    if (best && best->raceSeconds <= run_.raceSeconds) return;
    if (run_.save(file)) Log::info("Ghost: a new best run of {:.2f} s saved to {}", run_.raceSeconds, file.string());
}

bool GhostRecorder::FinishedEveryLap() const {
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    const Player* player = Player::Instance.get();
    const EndingPoint* finish = EndingPoint::instance.get();
    if (!manager || !player || !player->_aiShip || !finish) return false;
    return finish->GetLapsOfVehicleId(player->_aiShip->myInstanceId) >= manager->Laps();
}

} // namespace hr
