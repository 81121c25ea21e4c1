#include "game/controls/ControllerUiManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/vehicles/Player.h"

#include <fmt/format.h>

namespace hr {

void ControllerUiManager::onCreated() { instance = this; }

void ControllerUiManager::onFirstFrame() {
    if (pauseButton) pauseButton->onClick->add(*this, [this] { OnClickPauseButton(); });
}

void ControllerUiManager::OnClickPauseButton() {
    if (GamePlayUiManager::Instance) GamePlayUiManager::Instance->ShowPausePanel();
}

void ControllerUiManager::onFrame() {
    if (!Player::Instance || !sidethrust) return;
    const float amount = sidethrust->value();
    Player::Instance->translationAmount = amount;
    if (!sliderValue) return;
    // Formatted on the stack: this runs every frame of a race.
    char shown[32];
    const auto written = fmt::format_to_n(shown, sizeof shown, "{:.7g}", amount);
    sliderValue->setText({shown, written.size});
}

} // namespace hr
