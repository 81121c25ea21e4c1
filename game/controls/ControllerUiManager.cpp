/*
 * Connects the race's on-screen controls to the game: two buttons get click handlers on the first
 * frame, and the slider's value is copied to the player every frame. The label beside the slider
 * is rewritten when its text would change.
 */
#include "game/controls/ControllerUiManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/CameraViews.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RacerCamera.h"

#include <fmt/format.h>

#include <bit>

namespace hr {

// Assigned without a check, so the panel created last is the one found through instance.
void ControllerUiManager::onCreated() { instance = this; }

void ControllerUiManager::onFirstFrame() {
    if (pauseButton) pauseButton->onClick->add(*this, [this] { OnClickPauseButton(); });
    if (cameraButton) cameraButton->onClick->add(*this, [this] { OnClickCameraButton(); });
}

void ControllerUiManager::OnClickCameraButton() {
    RacerCamera* camera = RacerCamera::Instance.get();
    if (!camera || !camera->enabled()) return;
    if (auto* views = camera->node().getComponent<CameraViews>()) views->Next();
}

void ControllerUiManager::OnClickPauseButton() {
    if (GamePlayUiManager::Instance) GamePlayUiManager::Instance->ShowPausePanel();
}

void ControllerUiManager::onFrame() {
    if (!Player::Instance || !sidethrust) return;
    const float amount = sidethrust->value();
    Player::Instance->translationAmount = amount;
    if (sliderValue) showSliderValue(amount);
}

void ControllerUiManager::showSliderValue(float amount) {
    // The same bits format to the same text; when the label already shows it there is nothing to do.
    const auto bits = std::bit_cast<std::uint32_t>(amount);
    // Comparing bits tells 0 from -0 and lets an unchanged NaN match itself. The label's own text
    // is compared as well, so text written by other code gets replaced.
    if (!shownText_.empty() && bits == shownAmountBits_ && sliderValue->text() == shownText_) return;
    // Formatted on the stack: this runs every frame of a race.
    char shown[32];
    const auto written = fmt::format_to_n(shown, sizeof shown, "{:.7g}", amount);
    // written.size is the untruncated length; seven significant digits with sign and exponent fit
    // well within 32 characters.
    sliderValue->setText({shown, written.size});
    shownAmountBits_ = bits;
    shownText_.assign(shown, written.size);
}

} // namespace hr
