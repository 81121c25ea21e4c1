/*
 * Resets a ship by copying most figures from a freshly constructed VehicleSpecs, so the stock
 * values are written only once, as the member initialisers.
 */
#include "game/data/VehicleSpecs.h"

namespace hr {

void VehicleSpecs::SetDefaultValues() {
    const VehicleSpecs stock;
    cashPrice = stock.cashPrice;
    coinPrice = stock.coinPrice;
    // A fresh object's name is empty, so the placeholder is set by hand.
    vehicleName = "Default Name";
    bought = false;
    topSpeed = stock.topSpeed;
    acceleration = stock.acceleration;
    handling = stock.handling;
    turboThrustMultiplier = stock.turboThrustMultiplier;
    drift = stock.drift;
    turboTime = stock.turboTime;
    hoverHeight = stock.hoverHeight;
    turnTorque = stock.turnTorque;
    brakePower = stock.brakePower;
    maxTilt = stock.maxTilt;
}

} // namespace hr
