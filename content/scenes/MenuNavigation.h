#pragma once
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

class Node;
class TopCanvas;
class VehicleSelection;

/// How the menu scene's screens lead to each other beyond what their own components do: Back goes
/// one screen back (the garage through its own back handler, the store to the screen it was opened
/// from, the main menu to the exit question) and the top bar opens the store from any screen.
class MenuNavigation {
public:
    Ref<Node> mainMenu;
    Ref<Node> garage;
    Ref<Node> regions;
    std::vector<Ref<Node>> levelScreens; // one per region
    Ref<Node> store;
    Ref<Node> exitPanel;
    Ref<TopCanvas> topBar;
    Ref<VehicleSelection> vehicleSelection;

    /// Shows the screen and hides whichever other screen was shown.
    void open(Node& screen);
    void back();
    /// Opens (or reopens) the store on the tab the top bar's handler chose just before.
    void openStore();
    /// The screen now shown; null when none is.
    Node* shown() const;

private:
    std::vector<Node*> screens() const;
};

} // namespace hr
