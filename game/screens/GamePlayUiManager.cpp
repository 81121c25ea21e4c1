#include "game/screens/GamePlayUiManager.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/race/StartingPoint.h"
#include "game/screens/ObjectivePanel.h"
#include "game/screens/PausePanel.h"

namespace hr {
namespace {

const StartingPoint* CurrentStartLine() {
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    const Level* level = manager ? manager->Level() : nullptr;
    return level ? level->StartingPoint() : nullptr;
}

} // namespace

void GamePlayUiManager::onCreated() { Instance = this; }

// Hidden until the level has a start line; shown from then on, empty outside the countdown.
void GamePlayUiManager::onFrame() {
    Text* label = countDownText.get();
    if (!label) return;
    const StartingPoint* line = StartingPoint::instance ? CurrentStartLine() : nullptr;
    if (line) label->setText(line->currentCountValue);
    label->node().setActive(line != nullptr);
}

void GamePlayUiManager::ShowObjectivePanel() {
    ObjectivePanel* panel = objectivePanel.get();
    if (!panel) return;
    // Activated first, so that a panel coming alive for the first time has found its text.
    panel->node().setActive(true);
    if (const GamePlayManager* manager = GamePlayManager::Instance.get()) panel->Init(manager->ObjectiveStatement());
}

void GamePlayUiManager::ShowPausePanel() {
    if (pausePanel) pausePanel->node().setActive(true);
}

} // namespace hr
