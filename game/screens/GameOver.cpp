/*
 * Activates the panel that matches GameConstants::GameOverValue and tells callers whether that
 * panel has finished recording the race. With a result of None no panel is shown.
 */
#include "game/screens/GameOver.h"

#include "engine/core/Node.h"
#include "game/data/GameConstants.h"
#include "game/screens/FailurePanel.h"
#include "game/screens/SuccessPanel.h"

namespace hr {

void GameOver::onCreated() { instance = this; }

void GameOver::onFirstFrame() {
    switch (GameConstants::GameOverValue) {
    case GameOverStatus::Success:
        if (successPanel) successPanel->node().setActive(true);
        break;
    case GameOverStatus::Failure:
        if (failurePanel) failurePanel->node().setActive(true);
        break;
    case GameOverStatus::None: break;
    }
}

// A missing panel counts as not recorded, so the answer then stays false. None yields true because
// there is nothing to wait for.
bool GameOver::RaceRecorded() const {
    switch (GameConstants::GameOverValue) {
    case GameOverStatus::Success: return successPanel && successPanel->Recorded();
    case GameOverStatus::Failure: return failurePanel && failurePanel->Recorded();
    case GameOverStatus::None: break;
    }
    return true;
}

} // namespace hr
