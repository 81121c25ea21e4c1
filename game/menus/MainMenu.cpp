#include "game/menus/MainMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/data/GameConstants.h"
#include "game/menus/LinkOpener.h"
#include "game/menus/MySoundManager.h"
#include "game/menus/VehicleSelection.h"

namespace hr {
namespace {

void hide(const Ref<Button>& button) {
    if (button) button->node().setActive(false);
}

} // namespace

void MainMenu::onCreated() { vehicleSelectionPanelScript = node().getComponent<VehicleSelection>(); }

void MainMenu::onActivated() {
    // Before the scene is first drawn, so the garage asked for shows from the first frame.
    if (GameConstants::OpenVehicleSelection) {
        GameConstants::OpenVehicleSelection = false;
        showVehicleSelection();
    }
    const SettingsStore& store = engine().settings();
    if (store.getInt(GameConstants::P_UnlockEverything, 0) == 1) {
        hide(unlockEverythingCard);
        hide(removeAdsButton);
    } else if (store.getInt(GameConstants::P_RemoveAds, 0) == 1) {
        hide(removeAdsButton);
    }
}

void MainMenu::onFirstFrame() {
    if (MySoundManager* sound = MySoundManager::instance.get()) sound->PlayMainMenuSound();
    if (rateUsButton) rateUsButton->onClick->add(*this, [this] { OnClickRateUs(); });
    // Remove ads, the daily reward and the complete-unlock card act through what the scene binds to them.
    if (startRaceButton) startRaceButton->onClick->add(*this, [this] { OnClickStartRace(); });
}

void MainMenu::OnClickRateUs() {
    if (rateUsUrl.empty()) return;
    openLink(engine(), linkOpener.get(), rateUsUrl);
    Log::info("opening url");
}

void MainMenu::OnClickStartRace() { showVehicleSelection(); }

void MainMenu::showVehicleSelection() {
    if (mainMenuPanel) mainMenuPanel->setActive(false);
    if (vehicleSelectionPanel) vehicleSelectionPanel->setActive(true);
}

} // namespace hr
