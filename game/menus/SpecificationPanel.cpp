/*
 * Compares two ships by sliding paired bars towards their speed, acceleration and handling
 * percentages. ShowSpecsOfVehicle only stores the six targets, and onFrame moves the bars towards
 * them, so after a new selection they glide on from where they stand. Without a game manager or
 * any ships, the earlier targets stay.
 */
#include "game/menus/SpecificationPanel.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "game/data/GameManager.h"

namespace hr {

void SpecificationPanel::ShowSpecsOfVehicle(int selectedItemId, int currentItemId) {
    if (!GameManager::Instance) return;
    VehicleProperties& ships = GameManager::Instance->GameSettings().vehicleProperties;
    if (ships.vehicle.empty()) return;
    const VehicleSpecs& inUse = ships.GetSpecs(selectedItemId, engine().settings());
    _currentTopSpeed = inUse.TopSpeedPercentage();
    _currentAcceleration = inUse.AccelerationPercentage();
    _currentHandling = inUse.HandlingPercentage();
    const VehicleSpecs& shown = ships.GetSpecs(currentItemId, engine().settings());
    _nextTopSpeed = shown.TopSpeedPercentage();
    _nextAcceleration = shown.AccelerationPercentage();
    _nextHandling = shown.HandlingPercentage();
}

void SpecificationPanel::onFrame() {
    moveBars(_currentTopSpeed, _nextTopSpeed, topSpeedBar1.get(), topSpeedBar2.get());
    moveBars(_currentAcceleration, _nextAcceleration, accelerationBar1.get(), accelerationBar2.get());
    moveBars(_currentHandling, _nextHandling, handlingBar1.get(), handlingBar2.get());
}

// Frame-rate dependent by design: each frame closes the same share of the gap.
void SpecificationPanel::moveBars(float current, float next, Image* bar1, Image* bar2) const {
    float low = 0, high = 0;
    const SpriteLook* look = nullptr;
    // For 0.4 in use and 0.7 on display, bar 1 heads for 0.4 and bar 2 for 0.7.
    if (current < next) {
        low = current;
        high = next;
        look = &highValueSprite;
    } else if (current >= next) {
        // Equal figures land here too: both bars head for the same value and bar 2 takes the low
        // look.
        low = next;
        high = current;
        look = &lowValueSprite;
    } else {
        return; // a figure that is not a number leaves its bars as they are
    }
    // With a share of 0.1, a bar at 0 heading for 0.5 goes to 0.05 and then 0.095, in ever smaller
    // steps.
    if (bar1) bar1->setFillAmount(lerp(bar1->fillAmount(), low, barsLerpSpeed));
    if (bar2) {
        bar2->setFillAmount(lerp(bar2->fillAmount(), high, barsLerpSpeed));
        look->ApplyTo(*bar2);
    }
}

} // namespace hr
