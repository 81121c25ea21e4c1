/*
 * Switches between the menu screens so that one shows at a time. No current screen is stored:
 * shown works it out from the active flags, so changes made by other components are noticed.
 */
#include "content/scenes/MenuNavigation.h"

#include "engine/core/Node.h"
#include "game/menus/TopCanvas.h"
#include "game/menus/VehicleSelection.h"

#include <algorithm>

namespace hr {

std::vector<Node*> MenuNavigation::screens() const {
    std::vector<Node*> all{mainMenu.get(), garage.get(), regions.get(), store.get()};
    for (const Ref<Node>& level : levelScreens) all.push_back(level.get());
    // Screens not registered or already destroyed are null and drop out here.
    std::erase(all, nullptr);
    return all;
}

Node* MenuNavigation::shown() const {
    const std::vector<Node*> all = screens();
    const auto found = std::find_if(all.begin(), all.end(), [](const Node* screen) { return screen->activeSelf(); });
    return found == all.end() ? nullptr : *found;
}

void MenuNavigation::open(Node& screen) {
    for (Node* other : screens()) {
        if (other != &screen) other->setActive(false);
    }
    screen.setActive(true);
}

void MenuNavigation::back() {
    Node* current = shown();
    if (!current) return;
    if (current == mainMenu.get()) {
        if (exitPanel) exitPanel->setActive(true);
    } else if (current == garage.get()) {
        if (vehicleSelection) vehicleSelection->OnClickBack();
    } else if (current == regions.get()) {
        if (garage) open(*garage);
    } else if (current == store.get()) {
        current->setActive(false);
        if (topBar) topBar->OnClickBackBtn();
        // The top bar normally brings back the earlier screen; this covers the case where none
        // came back.
        if (!shown() && mainMenu) mainMenu->setActive(true);
    } else if (regions) {
        open(*regions); // a level screen
    }
}

void MenuNavigation::openStore() {
    if (!store) return;
    Node* current = shown();
    // Skipped when the store is already showing, or Back would lead from the store to itself.
    if (current && current != store.get() && topBar) topBar->ActivePanel(*current);
    if (current == store.get()) store->setActive(false); // reopening reads the chosen tab again
    open(*store);
}

} // namespace hr
