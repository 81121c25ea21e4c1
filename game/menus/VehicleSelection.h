#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameSettings.h"

#include <cstdint>

namespace hr {

class Button;
class Image;
class Node;
class SpecificationPanel;
class Text;
struct VehicleSpecs;

/// The garage: one ship of the catalogue at a time on the display stand, with its name, prices,
/// lock mark and bars; pages left and right, sells ships for cash or gold and confirms the ship to
/// race with.
class VehicleSelection : public Component {
public:
    inline static Ref<VehicleSelection> Instance;

    int _currentDisplayVehicleIndex = 1; // ship number on display
    int _selectedVehicleId = 0;          // array position of the ship in use, for the bars
    int _currentVehicleId = 0;           // array position of the ship on display, for the bars
    hr::GameSettings gameSettings;       // the catalogue, set by the scene builder
    Ref<Node> vehicleContainer;
    Ref<Node> displayTransform;
    std::uint32_t roadLayer = 0;
    Ref<Text> vehicleName;
    Ref<Text> cashPriceText;
    Ref<Text> coinPriceText;
    Ref<Image> lockImage;
    Ref<Button> backButton;
    Ref<Button> showLeftVehicleButton;
    Ref<Button> showRightVehicleButton;
    Ref<Button> selectVehicleButton;
    Ref<Button> buyWithCashButton;
    Ref<Button> buyWithCoinButton;
    Ref<Button> unlockAllVehiclesButton;
    Ref<Button> getFreeCoinsButton;
    Ref<SpecificationPanel> specificationPanel;
    Ref<Node> notEnoughMoneyPanel;
    Ref<Node> mainMenuPanel;
    Ref<Node> vehicleSelectionPanel;
    bool rotationPadState = false; // the player's finger is on the turntable area

    std::uint32_t RoadLayer() const { return roadLayer; }
    /// Bound to the turntable area's press and release.
    void RotationPadState(bool val) { rotationPadState = val; }

    void OnClickSelect();
    void OnClickLeft();
    void OnClickRight();
    void OnClickBuyWithCash();
    void OnClickBuyWithCoin();
    void OnClickGetFreeCoinsButton();
    void OnClickBack();

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;

private:
    void LoadVehicles();
    void DisplayVehicle();
    void HideVehicle();
    void UpdateVehicleRelatedUi();
    VehicleSpecs& DisplayedSpecs();
    void Buy(bool withGold);
    void registerHandlers();
    Node* displayedModel() const;
};

} // namespace hr
