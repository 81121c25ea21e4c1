/*
 * Builds a control scene in which tests can watch a ship being spawned, tuned and followed by
 * cameras. The constructor registers the ship templates and brings up a game manager with its
 * catalogue; a test then adds the race scene if it needs one, and after it the control scene,
 * whose manager is activated last. Time moves only when a test runs frames, and the pointers kept
 * here lead to the cameras, container and level that were handed to the manager.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/route/ProgressTracker.h"
#include "engine/route/WaypointCircuit.h"
#include "game/controls/ControllerManager.h"
#include "game/data/DefaultCatalogue.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/HUDManager.h"
#include "game/race/Level.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/RacerCamera.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {

/// The control scene as its builder makes it, ship templates "Vehicles/1".."Vehicles/6" and a
/// catalogue whose every ship has figures of its own, so a ship tuned from the wrong entry shows.
class ControllerFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;

    ControllerFixture() {
        // Static state outlives a test, so it is set here and put back in the destructor to keep
        // one test's choice out of the next.
        GameConstants::SelectedVehicleIndex = 1;
        for (int n = 1; n <= 6; ++n) {
            // Names stop at "Vehicles/6", so a request for ship 7 finds no template, which the
            // ship start test relies on.
            engine.templates().add("Vehicles/" + std::to_string(n), [](Node& ship) {
                ship.addComponent<RaceShip>();
                ship.addComponent<AiShip>();
                ship.addComponent<DistanceTracker>();
                ship.addComponent<ProgressTracker>();
                ship.addComponent<Player>();
            });
        }
        addGameManager();
    }
    ~ControllerFixture() override { GameConstants::SelectedVehicleIndex = 1; }

    static GameSettings distinctCatalogue() {
        GameSettings catalogue = defaultCatalogue();
        for (int i = 0; i < catalogue.vehicleProperties.Length(); ++i) {
            VehicleSpecs& ship = catalogue.vehicleProperties.vehicle[static_cast<std::size_t>(i)];
            const float f = static_cast<float>(i);
            // Each figure grows by a fixed step per entry, so no two entries share one. Entry 4,
            // the fifth ship, gets 7000 + 250 * 4 = 8000 top speed and a hover height of 2.5 + 0.1
            // * 4 = 2.9.
            ship.topSpeed = 7000 + 250 * i;
            ship.acceleration = 0.011f + 0.001f * f;
            ship.turboThrustMultiplier = 1.2f + 0.05f * f;
            ship.turboTime = 2 + 0.25f * f;
            ship.hoverHeight = 2.5f + 0.1f * f;
            ship.maxTilt = 0.15f + 0.01f * f;
            ship.sensitivity = 0.1f + 0.02f * f;
            ship.brakePower = 0.05f + 0.005f * f;
            ship.turnTorque = 1400 + 50 * f;
            ship.drift = 0.2f + 0.03f * f;
        }
        return catalogue;
    }

    // Takes a position counted from 0, one less than the selected vehicle number, and needs a live
    // game manager.
    const VehicleSpecs& specs(int position) const {
        return GameManager::Instance->GameSettings().vehicleProperties.vehicle[static_cast<std::size_t>(position)];
    }

    void addGameManager() {
        Node& node = scene.createRoot("GameManager");
        // Inactive until the catalogue is assigned, so the manager comes alive with these figures
        // already in place.
        node.setActive(false);
        node.addComponent<GameManager>().gameSettings = distinctCatalogue();
        node.setActive(true);
    }

    /// A level root with a square route and a spawn point away from the origin.
    Level& addLevel(const std::string& name) {
        Node& node = scene.createRoot(name);
        Level& level = node.addComponent<Level>();
        auto& circuit = node.addChild("Circuit").addComponent<WaypointCircuit>();
        circuit.setPoints({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
        level.waypointCircuit = circuit;
        Node& spawn = node.addChild("PlayerSpawnPoint");
        spawn.setPosition({30, 1, 60});
        level.playerSpawnPoint = spawn;
        return level;
    }

    /// The gameplay scene's part: a gameplay manager with its level, and the position display.
    void addRaceScene() {
        GamePlayManager& manager = scene.createRoot("GamePlayManager").addComponent<GamePlayManager>();
        manager._level = addLevel("Level");
        scene.createRoot("HUDManager").addComponent<HUDManager>();
    }

    /// The control scene, with the manager's per-scene values set before it comes alive.
    ControllerManager& addControlScene(bool testing, int testVehicleId) {
        Node& rig = scene.createRoot("RacerCamera");
        racerCamera = &rig.addComponent<RacerCamera>();
        vehicleCamera = &rig.addChild("VehicleCamera").addComponent<Camera>();
        vehicleCamera->fieldOfView = 60;
        environmentCamera = &rig.addChild("EnvironmentCamera").addComponent<Camera>();
        environmentCamera->fieldOfView = 100;
        minimapCamera = &scene.createRoot("MinimapCamera").addComponent<Camera>();
        container = &scene.createRoot("VehiclesContainer");
        // Away from the origin and from the spawn point, so a ship at local zero in here and a
        // ship at the spawn point have different world positions.
        container->setPosition({-50, 0, -50});
        dummyLevel = &addLevel("DummyLevel");

        Node& node = scene.createRoot("ControllerManager");
        node.setActive(false);
        ControllerManager& manager = node.addComponent<ControllerManager>();
        manager.testing = testing;
        manager.testVehicleId = testVehicleId;
        manager.testLevel = dummyLevel;
        manager.racerCamera = racerCamera;
        manager.vehicleContainer = container;
        manager.minimapCamera = minimapCamera;
        manager.VehicleCamera = vehicleCamera;
        manager.EnvironmentCamera = environmentCamera;
        // Added before activation, so an announcement made while the manager comes alive is
        // counted too.
        manager.onControllerLoad.add([this] { ++controllerLoads; });
        node.setActive(true);
        return manager;
    }

    // Null for an empty container and also for two or more children, so a double spawn fails a
    // test just as a missing ship does.
    Node* spawnedShip() const { return container->childCount() == 1 ? &container->child(0) : nullptr; }
    void frames(int count) { engine.runFrames(count, Frame); }

    Engine engine;
    // Initialised from the engine, which must therefore stay declared above it.
    Scene& scene = engine.scenes().createEmpty("Test");
    RacerCamera* racerCamera = nullptr;
    Camera* vehicleCamera = nullptr;
    Camera* environmentCamera = nullptr;
    Camera* minimapCamera = nullptr;
    Node* container = nullptr;
    Level* dummyLevel = nullptr;
    int controllerLoads = 0;
};

} // namespace hr
