/*
 * Builds a complete GameSettings from tables compiled into the program. defaultCatalogue fills the
 * sounds, turns each row of ships into a VehicleSpecs through toSpecs, copies levels into the
 * rewards and adds the regions. loadCatalogue returns this result without running its own checks
 * on it, so edits to the tables must keep the same rules by hand: ids equal to the list position +
 * 1, and a reward entry for the highest level.
 */
#include "game/data/DefaultCatalogue.h"

namespace hr {

namespace {

// The rows below are filled by position, so the order of these fields is part of the data:
// swapping two fields of the same type would still compile and would swap their figures.
struct ShipFigures {
    const char* name;
    int cashPrice;
    int coinPrice;
    float sensitivity;
    int topSpeed;
    float acceleration;
    float handling;
    float turboThrustMultiplier;
    float drift;
    float turboTime;
    float hoverHeight;
    float turnTorque;
    float brakePower;
    float maxTilt;
};

// The same ships as content/data/catalogue.json, so a broken file still plays the same game.
constexpr ShipFigures ships[] = {
    {"Comet", 1000, 100, 0.12f, 6800, 0.010f, 5.0f, 1.30f, 0.30f, 2.5f, 3.0f, 1300, 0.070f, 0.20f},
    {"Viper", 8000, 800, 0.14f, 7300, 0.011f, 6.0f, 1.30f, 0.28f, 2.5f, 3.0f, 1450, 0.075f, 0.22f},
    {"Halcyon", 20000, 2000, 0.15f, 7800, 0.013f, 7.5f, 1.35f, 0.25f, 2.6f, 3.0f, 1600, 0.080f, 0.22f},
    {"Tempest", 40000, 4000, 0.13f, 8500, 0.012f, 5.5f, 1.40f, 0.38f, 2.8f, 2.8f, 1400, 0.070f, 0.26f},
    {"Nova", 70000, 7000, 0.16f, 8700, 0.016f, 8.0f, 1.40f, 0.24f, 3.0f, 2.8f, 1700, 0.090f, 0.24f},
    {"Eclipse", 120000, 12000, 0.18f, 9200, 0.018f, 9.0f, 1.45f, 0.22f, 3.2f, 2.6f, 1800, 0.095f, 0.25f},
};

struct LevelEntry {
    int recomendedVehicleId; // for the level after this entry's own
    int laps;
    int requiredPosition;
    const char* objectiveStatement;
};

// Entry n describes level n (entry 0 only carries the recommended ship of level 1).
constexpr LevelEntry levels[] = {
    {1, 3, 3, "Finish in the top 3 to open the next level"},
    {1, 2, 3, "Complete 2 laps and finish in the top 3 to open the next level"},
    {2, 3, 3, "Complete 3 laps and finish in the top 3 to open the next level"},
    {3, 3, 3, "Complete 3 laps and finish in the top 3 to open the next level"},
    {4, 3, 3, "Complete 3 laps and finish in the top 3 to open the next level"},
    {4, 3, 3, "Complete 3 laps and finish in the top 3 to open the next region"},
};

// The assist flag has no column in the table and keeps the value VehicleSpecs starts with.
VehicleSpecs toSpecs(const ShipFigures& figures, int vehicleId) {
    VehicleSpecs specs;
    specs.vehicleId = vehicleId;
    specs.vehicleName = figures.name;
    specs.cashPrice = figures.cashPrice;
    specs.coinPrice = figures.coinPrice;
    specs.sensitivity = figures.sensitivity;
    specs.topSpeed = figures.topSpeed;
    specs.acceleration = figures.acceleration;
    specs.handling = figures.handling;
    specs.turboThrustMultiplier = figures.turboThrustMultiplier;
    specs.drift = figures.drift;
    specs.turboTime = figures.turboTime;
    specs.hoverHeight = figures.hoverHeight;
    specs.turnTorque = figures.turnTorque;
    specs.brakePower = figures.brakePower;
    specs.maxTilt = figures.maxTilt;
    return specs;
}

} // namespace

GameSettings defaultCatalogue() {
    GameSettings settings;
    settings.soundClips = SoundClips{
        .mainMenu = "MainMenuMusic",
        .levelComplete = "LevelCompleteMusic",
        .levelFailed = "LevelFailedMusic",
        .gamePlay = "GamePlayMusic",
        .buttonClick = "ButtonClick",
        .checkPoint = "CheckPoint",
        .coinCollection = "CoinCollection",
    };
    // Ids follow the table order, Comet 1 to Eclipse 6, so inserting a row renumbers every ship
    // after it.
    int vehicleId = 1;
    for (const ShipFigures& figures : ships) settings.vehicleProperties.vehicle.push_back(toSpecs(figures, vehicleId++));
    // Row order sets the level number: level 3 takes its laps from entry 3 but its recommended
    // ship from entry 2, which names ship 2.
    for (const LevelEntry& level : levels) {
        settings.levelRewards.LevelReward.push_back(Reward{
            .recomendedVehicleId = level.recomendedVehicleId,
            .laps = level.laps,
            .cashToAward = 500,
            .goldToAward = 50,
            .objectiveStatement = level.objectiveStatement,
            .requiredPosition = level.requiredPosition,
        });
    }
    // Five levels need reward entries 0 to 5, which the six rows of levels supply; a sixth level
    // would need a seventh row.
    for (int region = 1; region <= 3; ++region) settings.regionAndLevels.push_back({.level = 5, .region = region});
    return settings;
}

} // namespace hr
