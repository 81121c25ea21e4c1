#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace hr {

class Button;
class LinkOpener;
class Node;
class VehicleSelection;

/// The "MainMenu" scene's first panel: start race, rate us and the offers.
class MainMenu : public Component {
public:
    Ref<VehicleSelection> vehicleSelectionPanelScript; // the ship screen on the same object
    std::string rateUsUrl;                              // a setting; empty leaves the button idle
    Ref<Button> rateUsButton;
    Ref<LinkOpener> linkOpener; // says what became of the address
    Ref<Button> removeAdsButton;
    Ref<Button> dailyRewardButton;
    Ref<Button> unlockEverythingCard;
    Ref<Button> startRaceButton;
    Ref<Node> mainMenuPanel;
    Ref<Node> vehicleSelectionPanel;

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;

private:
    void OnClickRateUs();
    void OnClickStartRace();
    void showVehicleSelection();
};

} // namespace hr
