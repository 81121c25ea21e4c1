#include "game/screens/RacePauser.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/screens/ObjectivePanel.h"
#include "game/screens/PausePanel.h"
#include "game/vehicles/Player.h"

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

namespace {

// P is the pause key's second only while it serves no other action.
std::string_view secondPauseKey() {
    const KeyBindings& keys = GameOptions::Keys();
    const std::size_t action = keys.actionOn(RacePauser::kSecondPauseKey);
    return action == keys.size() || action == kPause ? RacePauser::kSecondPauseKey : std::string_view{};
}

} // namespace

bool RacePauser::PauseKeyDown(const Input& input) {
    const std::string_view second = secondPauseKey();
    return GameOptions::Keys().pressed(input, kPause) || (!second.empty() && input.keyDown(second));
}

bool RacePauser::OtherKeyDown(const Input& input) {
    const KeyBindings& keys = GameOptions::Keys();
    return input.anyKeyDownExcept({keys.keyOf(kPause), secondPauseKey()}) || input.pads().anyPressedExcept(keys.padButtonsOf(kPause));
}

// A key the focus acted on (Escape closing the settings over the panel) pauses or resumes nothing.
void RacePauser::onFrame() {
    if (PauseKeyDown(engine().input()) && !engine().ui().focus().actedThisFrame()) {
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
