#pragma once
#include <string>

namespace hr {

/// One ship of the catalogue: prices, ownership and the handling figures the race copies onto it.
struct VehicleSpecs {
    // Figures that fill a bar of the ship screen completely.
    static constexpr float Max_Top_Speed = 9500;
    static constexpr float Max_Acceleration = 0.02f;
    static constexpr float Max_Handling = 10;

    int vehicleId = 0; // ship number, 1-based; key of the ownership flag
    std::string vehicleName;
    int cashPrice = 20000;
    int coinPrice = 2000; // in gold
    bool bought = false;  // recomputed from the settings store on every lookup
    bool assist = false;
    float sensitivity = 0.135f;
    int topSpeed = 6000; // normal thrust
    float acceleration = 0.014f;
    float handling = 7; // shown on the bars only
    float turboThrustMultiplier = 1.3f;
    float drift = 0.3f;
    float turboTime = 2.5f;
    float hoverHeight = 2;
    float turnTorque = 1500;
    float brakePower = 0.075f;
    float maxTilt = 0.2f;

    int ID() const { return vehicleId; }
    const std::string& Name() const { return vehicleName; }
    int CashPrice() const { return cashPrice; }
    int CoinPrice() const { return coinPrice; }
    bool Bought() const { return bought; }
    void Bought(bool owned) { bought = owned; }
    bool Assist() const { return assist; }
    float Sensitivity() const { return sensitivity; }
    int TopSpeed() const { return topSpeed; }
    float Acceleration() const { return acceleration; }
    float Handling() const { return handling; }
    float TurboThrustMultiplier() const { return turboThrustMultiplier; }
    float Drift() const { return drift; }
    float TurboTime() const { return turboTime; }
    float HoverHeight() const { return hoverHeight; }
    float TurnTorque() const { return turnTorque; }
    float BrakePower() const { return brakePower; }
    float MaxTilt() const { return maxTilt; }

    /// Bar fills; not clamped, so a figure above its maximum reads above 1.
    float TopSpeedPercentage() const { return static_cast<float>(topSpeed) / Max_Top_Speed; }
    float AccelerationPercentage() const { return acceleration / Max_Acceleration; }
    float HandlingPercentage() const { return handling / Max_Handling; }

    /// Restores the stock prices and figures; keeps the id, sensitivity and assist flag.
    void SetDefaultValues();

    bool operator==(const VehicleSpecs&) const = default;
};

} // namespace hr
