/*
 * Checks the controller manager from the moment it comes alive until the ship has started: which
 * ship it spawns, which catalogue entry tunes it, what it connects the ship to, and when the start
 * event is raised. Two parameterised suites cover the spawn modes and the start timing, and two
 * plain tests cover a missing game manager and the beginning of gameplay. Each test prepares the
 * selection, race scene and listeners it needs before adding the control scene, then steps frames
 * and reads the result.
 */
#include "ControllerFixture.h"

#include "engine/core/Log.h"

#include <ostream>

namespace hr {
namespace {

// Call this once the ship has run a frame, as two of the figures are derived then. For the fifth
// ship they are 1.4 * 8000 = 11200 turbo thrust and 2 * 2.9 = 5.8 maximum height.
void expectTunedFrom(const VehicleSpecs& specs, const Node& ship) {
    const RaceShip& flight = *ship.getComponent<RaceShip>();
    EXPECT_EQ(flight.normalThrust, specs.topSpeed);
    EXPECT_EQ(flight.acceleration, specs.acceleration);
    EXPECT_EQ(flight.TurboThrustMultiplier, specs.turboThrustMultiplier);
    EXPECT_EQ(flight.turboTime, specs.turboTime);
    EXPECT_EQ(flight.hoverHeight, specs.hoverHeight);
    EXPECT_EQ(flight.maxTilt, specs.maxTilt);
    EXPECT_EQ(flight.smoothFactor, specs.sensitivity);
    EXPECT_EQ(flight.brakePower, specs.brakePower);
    EXPECT_EQ(flight.turn, specs.turnTorque);
    EXPECT_EQ(flight.drift, specs.drift);
    // The ship's first frame derives its turbo thrust and probe length from the copied figures.
    EXPECT_FLOAT_EQ(flight.turboThrust, specs.turboThrustMultiplier * static_cast<float>(specs.topSpeed));
    EXPECT_FLOAT_EQ(flight.maximumHeight, 2 * specs.hoverHeight);

    const AiShip& autopilot = *ship.getComponent<AiShip>();
    EXPECT_EQ(autopilot.normalThrust, static_cast<float>(specs.topSpeed));
    EXPECT_EQ(autopilot.acceleration, specs.acceleration);
    EXPECT_EQ(autopilot.TurboThrustMultiplier, specs.turboThrustMultiplier);
    EXPECT_EQ(autopilot.turboTime, specs.turboTime);
    EXPECT_EQ(autopilot.hoverHeight, specs.hoverHeight);
    EXPECT_EQ(autopilot.maxTilt, specs.maxTilt);
}

struct SpawnCase {
    const char* name;
    bool testing;
    int testVehicleId;
    int selectedVehicle;
    const char* expectedTemplate;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const SpawnCase& c, std::ostream* out) { *out << c.name; }

class ControllerSpawnTest : public ControllerFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(ControllerSpawnTest, SpawnsTheChosenShipTunesItFromTheSelectedEntryAndWiresIt) {
    const SpawnCase& c = GetParam();
    // Counted from 1, so a selection of 5 is tuned from position 4 of the catalogue.
    GameConstants::SelectedVehicleIndex = c.selectedVehicle;
    if (!c.testing) addRaceScene();
    addControlScene(c.testing, c.testVehicleId);
    EXPECT_EQ(engine.time().fixedDeltaTime(), 0.016666668f);

    // The ship is spawned in the first frame; the second makes sure that it has run a frame of its
    // own before the derived figures are compared.
    frames(2);
    Node* ship = spawnedShip();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->name(), c.expectedTemplate);
    expectTunedFrom(specs(c.selectedVehicle - 1), *ship);

    // The trackers must follow the circuit of the level in use, which is the dummy level in test
    // mode and the gameplay manager's level in a race.
    const Level& level = c.testing ? *dummyLevel : *GamePlayManager::Instance->Level();
    EXPECT_EQ(ship->getComponent<DistanceTracker>()->circuit, level.waypointCircuit);
    EXPECT_EQ(ship->getComponent<ProgressTracker>()->circuit, level.waypointCircuit);
    EXPECT_EQ(dummyLevel->node().activeSelf(), c.testing);
    if (c.testing) {
        EXPECT_EQ(ship->position(), level.playerSpawnPoint->position());
    } else {
        // In a race the ship stays at its container's origin and is not moved to the level's spawn
        // point.
        EXPECT_EQ(ship->localPosition(), Vec3::zero());
        EXPECT_EQ(HUDManager::instance->playerShip.get(), ship->getComponent<DistanceTracker>());
    }
    EXPECT_EQ(Player::Instance.get(), ship->getComponent<Player>());
    EXPECT_EQ(racerCamera->playerBody.get(), ship);
    EXPECT_EQ(minimapCamera->node().parent(), ship);
    EXPECT_EQ(minimapCamera->node().localPosition(), (Vec3{0, 20, 0}));
    EXPECT_EQ(controllerLoads, 1);
}

// The Race case passes -1 as the test ship, so its template and its figures must both come from
// the selection, 3.
INSTANTIATE_TEST_SUITE_P(Modes, ControllerSpawnTest,
                         ::testing::Values(
                             // Test mode races the test ship but tunes it from the garage's selection.
                             SpawnCase{"TestMode", true, 2, 5, "2"},
                             SpawnCase{"Race", false, -1, 3, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShipStartCase {
    const char* name;
    bool testing;
    int testVehicleId;
    int expectedFrame; // frame 1 is the manager's first
    bool shipSpawned;
    const char* error;
};

void PrintTo(const ShipStartCase& c, std::ostream* out) { *out << c.name; }

class ShipStartTest : public ControllerFixture, public ::testing::WithParamInterface<ShipStartCase> {};

TEST_P(ShipStartTest, OnShipStartFollowsTheSpawnByTheStartDelayOrComesAtOnceWithoutAShip) {
    const ShipStartCase& c = GetParam();
    LogCapture log;
    int raised = 0;
    // The event belongs to the class and not to one manager, so the listener can be in place
    // before the manager exists and catches a start in frame 1.
    ControllerManager::OnShipStart.add(scene.createRoot("Listener"), [&raised] { ++raised; });
    addControlScene(c.testing, c.testVehicleId);

    int raisedAt = -1;
    // Stops at the first frame that raised the event, and leaves -1 if 90 frames pass without it.
    for (int frame = 1; frame <= 90 && raisedAt < 0; ++frame) {
        frames(1);
        if (raised > 0) raisedAt = frame;
    }
    EXPECT_EQ(raisedAt, c.expectedFrame);
    EXPECT_EQ(spawnedShip() != nullptr, c.shipSpawned);

    // The ship camera blinks off for 0.1 s so it settles on the ship.
    EXPECT_FALSE(vehicleCamera->node().activeSelf());
    // Six frames at 1/60 s make up the 0.1 s.
    frames(6);
    EXPECT_TRUE(vehicleCamera->node().activeSelf());
    // Two more seconds give a repeated event time to show up.
    frames(120);
    EXPECT_EQ(raised, 1) << "raised once only";

    // A null error means that nothing may be logged as one: having neither gameplay nor test mode
    // gives no ship, yet is not an error.
    if (c.error) {
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(c.error));
    } else {
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Spawns, ShipStartTest,
                         ::testing::Values(
                             // Spawned in frame 1 at 1/60 s; one second of game time later is frame 61.
                             ShipStartCase{"SpawnedShip", true, 4, 61, true, nullptr},
                             ShipStartCase{"NoGameplayAndNotTesting", false, 4, 1, false, nullptr},
                             ShipStartCase{"UnknownShipTemplate", true, 7, 1, false, "\"Vehicles/7\""}),
                         [](const auto& info) { return std::string(info.param.name); });

class ControllerManagerTest : public ControllerFixture {};

TEST_F(ControllerManagerTest, WithoutAGameManagerTheShipKeepsItsTemplateTuning) {
    // A frame is run after the destroy call so that the control scene comes alive with no game
    // manager left.
    GameManager::Instance->node().destroy();
    frames(1);
    ASSERT_FALSE(GameManager::Instance);
    addControlScene(true, 1);
    frames(2);
    ASSERT_NE(spawnedShip(), nullptr);
    const RaceShip& flight = *spawnedShip()->getComponent<RaceShip>();
    // The template adds the component without changing it, so a default-built one holds the
    // expected figures.
    EXPECT_EQ(flight.normalThrust, RaceShip{}.normalThrust);
    EXPECT_EQ(flight.smoothFactor, RaceShip{}.smoothFactor);
    EXPECT_EQ(spawnedShip()->getComponent<AiShip>()->hoverHeight, AiShip{}.hoverHeight);
}

TEST_F(ControllerManagerTest, TheStartOfGameplayAnnouncesTheControllerAgain) {
    addRaceScene();
    addControlScene(false, -1);
    frames(2);
    ASSERT_EQ(controllerLoads, 1);

    // Capture starts after the first announcement, so the message found below comes from the
    // gameplay event.
    LogCapture log;
    GamePlayManager::Instance->onGamePlayBegun.invoke();
    EXPECT_EQ(controllerLoads, 2);
    EXPECT_TRUE(log.contains("Controller Loaded"));
}

} // namespace
} // namespace hr
