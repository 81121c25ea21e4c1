#include "game/replay/GhostRacer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/GameConstants.h"
#include "game/race/GamePlayManager.h"
#include "game/replay/GhostRecorder.h"

namespace hr {

void GhostRacer::onFirstFrame() {
    const std::filesystem::path file =
        GhostRecorder::GhostFile(engine(), GameConstants::SelectedRegionIndex, GameConstants::SelectedLevelIndex);
    if (file.empty()) return;
    run_ = GhostRun::load(file);
    if (!run_) return;
    Templates& templates = engine().templates();
    std::string path = ghostTemplatePrefix + std::to_string(run_->ship);
    if (!templates.has(path)) path = ghostTemplatePrefix + "1"; // a ship this game no longer has
    ghost_ = templates.instantiate(path, &node());
    if (!ghost_) {
        run_.reset();
        return;
    }
    Place();
}

// Steps of game time from GO, as the recorder counted them, so the ghost keeps the recorded pace.
void GhostRacer::onPhysicsStep() {
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    if (!run_ || !ghost_ || !manager) return;
    if (!manager->GamePlayBegun() && elapsed_ == 0) return;
    elapsed_ += engine().time().fixedDeltaTime();
    if (elapsed_ > run_->duration() + lingerSeconds) ghost_->setActive(false);
    else Place();
}

void GhostRacer::Place() {
    const GhostPose pose = run_->poseAt(elapsed_);
    ghost_->setPosition(pose.position);
    ghost_->setRotation(pose.rotation);
}

} // namespace hr
