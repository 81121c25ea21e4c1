/*
 * Runs a showroom where the player browses ship models, buys them with cash or gold and confirms
 * the one to race. A single ship number, counted from 1, picks the model among the container's
 * children, the specs and the settings key, while the specification panel takes positions counted
 * from 0. Creation restores and checks the stored number, builds the models hidden and shows one;
 * the arrows then hide that model, change the number and display the next. Buying and selecting
 * are separate steps, and both write to the settings store.
 */
#include "game/menus/VehicleSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/route/ProgressTracker.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConstants.h"
#include "game/data/VehicleProperties.h"
#include "game/data/VirtualCurrency.h"
#include "game/menus/RewardedVideoOffer.h"
#include "game/menus/SpecificationPanel.h"
#include "game/menus/Store.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <fmt/format.h>

#include <string>

namespace hr {
namespace {

constexpr float kDisplayScale = 25;
constexpr int kFreeGold = 100;

// A model without a T is left as it is, so one list of calls serves every ship.
template <class T>
void switchOff(Node& model) {
    if (T* component = model.getComponent<T>()) component->setEnabled(false);
}

// A showroom model neither flies, tracks a route, hums nor blows exhaust.
void makeShowroomModel(Node& model) {
    switchOff<Player>(model);
    switchOff<RaceShip>(model);
    switchOff<AiShip>(model);
    switchOff<DistanceTracker>(model);
    switchOff<ProgressTracker>(model);
    switchOff<RigidBody>(model);
    switchOff<AudioSource>(model);
    for (ParticleEmitter* exhaust : model.getComponentsInChildren<ParticleEmitter>(true)) exhaust->setEnabled(false);
}

void setShown(const Ref<Button>& button, bool shown) {
    if (button) button->node().setActive(shown);
}

void setLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

} // namespace

// The models are built and the ship last confirmed put on its stand before the scene is first
// drawn: the six together take well under a millisecond, and a stand left empty for a frame shows.
void VehicleSelection::onCreated() {
    Instance = this;
    _currentDisplayVehicleIndex = engine().settings().getInt(GameConstants::P_LastSelectedVehicleIndex, 1);
    const int ships = gameSettings.vehicleProperties.Length();
    // With 6 ships, 1 to 6 pass, while 0 or 7 falls back to 1. An empty catalogue ends at 1 too,
    // and DisplayVehicle then returns before it reads any specs.
    if (_currentDisplayVehicleIndex < 1 || _currentDisplayVehicleIndex > ships) {
        Log::warn("VehicleSelection: the last selected ship {} is not in the catalogue; showing ship 1",
                  _currentDisplayVehicleIndex);
        _currentDisplayVehicleIndex = 1;
    }
    // Has to come before DisplayVehicle, which picks its model from the children added here.
    LoadVehicles();
    DisplayVehicle();
}

void VehicleSelection::onActivated() {
    const SettingsStore& store = engine().settings();
    if (store.getInt(GameConstants::P_UnlockEverything, 0) == 1) {
        setShown(unlockAllVehiclesButton, false);
        setShown(getFreeCoinsButton, false);
    } else if (store.getInt(GameConstants::P_UnlockAllCars, 0) == 1) {
        setShown(unlockAllVehiclesButton, false);
    }
}

void VehicleSelection::onFirstFrame() { registerHandlers(); }

// The unlock-all offer acts through the purchase the scene binds to it.
void VehicleSelection::registerHandlers() {
    const auto bind = [this](const Ref<Button>& button, void (VehicleSelection::*handler)()) {
        // The click comes long after bind has returned, so the lambda copies the member pointer
        // instead of referring to the parameter.
        if (button) button->onClick->add(*this, [this, handler] { (this->*handler)(); });
    };
    bind(selectVehicleButton, &VehicleSelection::OnClickSelect);
    bind(showLeftVehicleButton, &VehicleSelection::OnClickLeft);
    bind(showRightVehicleButton, &VehicleSelection::OnClickRight);
    bind(buyWithCashButton, &VehicleSelection::OnClickBuyWithCash);
    bind(buyWithCoinButton, &VehicleSelection::OnClickBuyWithCoin);
    bind(getFreeCoinsButton, &VehicleSelection::OnClickGetFreeCoinsButton);
    bind(backButton, &VehicleSelection::OnClickBack);
}

// The container's children stand in ship order, hidden until displayed.
void VehicleSelection::LoadVehicles() {
    const int ships = gameSettings.vehicleProperties.Length();
    for (int i = 1; i <= ships; ++i) {
        Node* model = engine().templates().instantiate(fmt::format("Vehicles/{}", i), vehicleContainer.get());
        if (model) {
            makeShowroomModel(*model);
            model->setActive(false);
        }
    }
}

Node* VehicleSelection::displayedModel() const {
    const int position = _currentDisplayVehicleIndex - 1;
    // The negative test has to precede the cast below, which would turn -1 into a huge index. Ship
    // 3 gives position 2 and so needs at least three children.
    if (!vehicleContainer || position < 0 || position >= static_cast<int>(vehicleContainer->childCount())) return nullptr;
    return &vehicleContainer->child(static_cast<std::size_t>(position));
}

void VehicleSelection::DisplayVehicle() {
    if (gameSettings.vehicleProperties.vehicle.empty()) {
        Log::error("VehicleSelection: the catalogue has no ships to show");
        return;
    }
    // Without a model only the placing is skipped; the name, prices and buttons still follow the
    // ship number.
    if (Node* model = displayedModel()) {
        if (displayTransform) model->setPositionAndRotation(displayTransform->position(), displayTransform->rotation());
        model->setLocalScale({kDisplayScale, kDisplayScale, kDisplayScale});
        switchOff<RaceShip>(*model);
        model->setActive(true);
    }
    _currentVehicleId = std::max(_currentDisplayVehicleIndex - 1, 0);
    UpdateVehicleRelatedUi();
}

void VehicleSelection::HideVehicle() {
    // Works on the current ship number, so the arrow handlers call it before they change that
    // number. Called afterwards, it would hide the wrong model and leave the old one on the stand.
    if (Node* model = displayedModel()) model->setActive(false);
}

VehicleSpecs& VehicleSelection::DisplayedSpecs() {
    return gameSettings.vehicleProperties.GetSpecs(_currentDisplayVehicleIndex - 1, engine().settings());
}

void VehicleSelection::UpdateVehicleRelatedUi() {
    const VehicleSpecs& specs = DisplayedSpecs();
    setLabel(vehicleName, specs.Name());
    setLabel(coinPriceText, std::to_string(specs.CoinPrice()));
    setLabel(cashPriceText, std::to_string(specs.CashPrice()));
    // Ownership splits the controls in two: an owned ship offers only select, any other shows the
    // lock and both prices.
    const bool owned = specs.Bought();
    if (lockImage) lockImage->node().setActive(!owned);
    setShown(buyWithCashButton, !owned);
    setShown(buyWithCoinButton, !owned);
    setShown(selectVehicleButton, owned);
    // Browsing moves only the second position; the first changes when the player presses select.
    if (specificationPanel) specificationPanel->ShowSpecsOfVehicle(_selectedVehicleId, _currentVehicleId);
}

void VehicleSelection::OnClickLeft() {
    // Browsing stops at either end instead of wrapping round, and returning before HideVehicle
    // keeps the end ship visible.
    if (_currentDisplayVehicleIndex <= 1) return;
    HideVehicle();
    --_currentDisplayVehicleIndex;
    DisplayVehicle();
}

void VehicleSelection::OnClickRight() {
    if (_currentDisplayVehicleIndex >= gameSettings.vehicleProperties.Length()) return;
    HideVehicle();
    ++_currentDisplayVehicleIndex;
    DisplayVehicle();
}

void VehicleSelection::OnClickSelect() {
    // This value holds the choice in memory; the stored one below is what onCreated reads back
    // when the screen is next built.
    GameConstants::SelectedVehicleIndex = _currentDisplayVehicleIndex;
    engine().settings().setInt(GameConstants::P_LastSelectedVehicleIndex, _currentDisplayVehicleIndex);
    const int position = _currentDisplayVehicleIndex - 1;
    if (position < 0) {
        _selectedVehicleId = 0;
    } else {
        // Selecting ship 4 sets both positions to 3, so the panel then compares the ship with
        // itself.
        _currentVehicleId = position;
        _selectedVehicleId = position;
    }
    if (specificationPanel) specificationPanel->ShowSpecsOfVehicle(_selectedVehicleId, _currentVehicleId);
}

void VehicleSelection::OnClickBuyWithCash() { Buy(false); }

void VehicleSelection::OnClickBuyWithCoin() { Buy(true); }

// Bought, not selected: the player confirms the ship with the select button.
void VehicleSelection::Buy(bool withGold) {
    VirtualCurrency* wallet = VirtualCurrency::instance.get();
    if (!wallet) {
        Log::error("VehicleSelection: no wallet in this scene; nothing is bought");
        return;
    }
    VehicleSpecs& specs = DisplayedSpecs();
    const CurrencyTypeEnum currency = withGold ? CurrencyTypeEnum::GOLD : CurrencyTypeEnum::CASH;
    const int price = withGold ? specs.CoinPrice() : specs.CashPrice();
    // A balance equal to the price is enough: 500 pays for a ship at 500, but not at 501. Nothing
    // has been written yet, so returning here leaves ship and balance unchanged.
    if (wallet->GetCurrency(currency) < price) {
        if (notEnoughMoneyPanel) notEnoughMoneyPanel->setActive(true);
        return;
    }
    // The ship first: the payment saves the store, so the ship and its price reach the disk together.
    engine().settings().setInt(VehicleProperties::UnlockedVehicleKey(_currentDisplayVehicleIndex), 1);
    wallet->SpendCurrency(currency, price);
    // Set before the refresh, which reads it to swap the price buttons for the select button.
    specs.Bought(true);
    UpdateVehicleRelatedUi();
}

void VehicleSelection::OnClickGetFreeCoinsButton() {
    // The callback runs when the video closes, by which time this screen may be gone. It therefore
    // captures nothing and looks the wallet up at that moment; a video closed without earning the
    // reward adds no gold.
    const bool shown = RewardedVideoOffer::Show(engine(), [](bool earned) {
        VirtualCurrency* wallet = VirtualCurrency::instance.get();
        if (!earned || !wallet) return;
        wallet->AddCurrency(CurrencyTypeEnum::GOLD, kFreeGold); // refreshes every balance label
    });
    if (shown) return;
    Log::info("Initializing ad not available panel to true");
    // The store's notice, so the press gets the same answer here as on the store's video cards.
    if (Store* store = Store::instance.get(); store && store->RewardedVideoNotAvailablePanel) {
        store->RewardedVideoNotAvailablePanel->setActive(true);
    }
}

void VehicleSelection::OnClickBack() {
    // Leaves the ship number and the settings alone, so a ship that was only browsed to does not
    // become the selected one.
    if (vehicleSelectionPanel) vehicleSelectionPanel->setActive(false);
    if (mainMenuPanel) mainMenuPanel->setActive(true);
}

} // namespace hr
