#include "game/screens/RacePauser.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/screens/ObjectivePanel.h"
#include "game/screens/PausePanel.h"
#include "game/vehicles/Player.h"

#include <algorithm>

namespace hr {

PausePanel* RacePauser::Panel() const {
    const GamePlayUiManager* screens = GamePlayUiManager::Instance.get();
    return screens ? screens->pausePanel.get() : nullptr;
}

bool RacePauser::Paused() const {
    const PausePanel* panel = Panel();
    return panel && panel->node().activeInHierarchy();
}

// Once the player has finished there is nothing left to pause; and the objective panel already
// holds the game still, so a pause over it would only let time run under it when resumed.
bool RacePauser::CanPause() const {
    const GamePlayUiManager* screens = GamePlayUiManager::Instance.get();
    if (!screens || !Panel() || Paused()) return false;
    if (screens->objectivePanel && screens->objectivePanel->node().activeInHierarchy()) return false;
    const Player* player = Player::Instance.get();
    return !player || !player->raceEnded;
}

void RacePauser::onFrame() {
    const Input& input = engine().input();
    const bool pressed = std::any_of(kPauseKeys.begin(), kPauseKeys.end(), [&input](std::string_view key) { return input.keyDown(key); });
    if (pressed) {
        if (Paused()) Resume();
        else if (CanPause()) Pause();
    }
    engine().platform().setIdle(Paused());
}

void RacePauser::onFocusChanged(bool focused) {
    if (!focused && CanPause()) Pause();
}

void RacePauser::onAppPaused(bool paused) {
    if (paused && CanPause()) Pause();
}

void RacePauser::onDeactivated() { engine().platform().setIdle(false); }

void RacePauser::Pause() {
    if (GamePlayUiManager* screens = GamePlayUiManager::Instance.get()) screens->ShowPausePanel();
}

// As the panel's own resume button does it, with its design event.
void RacePauser::Resume() {
    const PausePanel* panel = Panel();
    if (panel && panel->ResumeBtn && panel->ResumeBtn->onClick) panel->ResumeBtn->onClick->invoke();
}

} // namespace hr
