/*
 * Clicks through the menus in place of a player, from the consent question to level 1 of region 1.
 * Each frame, beforeFrame finds the screen that is open and presses the one button that leads on;
 * a press that fails is simply tried again next frame. A screen must first have been seen for a
 * few frames, counted in screen_ and screenFrames_, which all screens share.
 */
#include "content/MenuStandIn.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LevelUI.h"

namespace hr {
namespace {

constexpr int kSettleFrames = 3; // a screen's buttons start listening in its first frame

bool shown(const Node* node) { return node && node->activeInHierarchy(); }

} // namespace

void MenuStandIn::beforeFrame() {
    if (gaveUp_) return;
    // Tried before the scene check, since the question can appear outside MainMenu.
    if (press("TermsPanel/Question/AcceptButton")) return;
    const Scene* active = engine_.scenes().activeScene();
    if (!active || active->name() != "MainMenu") return;
    if (settled("MainMenuPanel")) {
        press("MainMenuPanel/StartRaceButton");
    } else if (settled("VehicleSelectionPanel")) {
        pressInGarage();
    } else if (settled("RegionSelectionPanel")) {
        press("RegionSelectionPanel/RegionButtons/Region-1");
    } else if (settled("LevelSelection-R1")) {
        pressLevelOne();
    }
}

// False when the node is missing, hidden or without an interactable button, so callers may try
// without checking first.
bool MenuStandIn::press(const char* path) {
    Node* node = engine_.scenes().findPath(path);
    const Button* button = node ? node->getComponent<Button>() : nullptr;
    if (!shown(node) || !button || !button->interactable()) return false;
    return engine_.ui().click(*node);
}

bool MenuStandIn::settled(const char* path) {
    Node* node = engine_.scenes().findPath(path);
    if (!shown(node)) return false;
    // A different screen restarts the count. With kSettleFrames at 3, the first three calls return
    // false and the fourth true. Hidden screens return earlier and leave the count alone.
    if (node != screen_.get()) {
        screen_ = node;
        screenFrames_ = 0;
    }
    return ++screenFrames_ > kSettleFrames;
}

// The garage shows the ship once its models are made; ship 1 is bought on a first start.
void MenuStandIn::pressInGarage() {
    const Node* name = engine_.scenes().findPath("VehicleSelectionPanel/VehicleName");
    const Text* label = name ? name->getComponent<Text>() : nullptr;
    if (!label || label->text().empty()) return;
    if (shown(engine_.scenes().findPath("NotEnoughMoney"))) {
        Log::error("first start: the ship on display cannot be paid; stopping here");
        // Ends all further pressing, as beforeFrame returns at once from now on.
        gaveUp_ = true;
        return;
    }
    // Selecting fails while the ship is not owned, so buying is the fallback; a later frame then
    // selects it.
    if (!press("VehicleSelectionPanel/SelectVehicleButton")) press("VehicleSelectionPanel/BuyWithCashButton");
}

// Level buttons learn whether they are open a moment after their screen opens.
void MenuStandIn::pressLevelOne() {
    const Node* level = engine_.scenes().findPath("LevelSelection-R1/LevelButtonsContainer/Level-1");
    const LevelUI* ui = level ? level->getComponent<LevelUI>() : nullptr;
    if (ui && ui->unlocked) press("LevelSelection-R1/LevelButtonsContainer/Level-1");
}

} // namespace hr
