/*
 * Loads the Controller scene in testing mode, puts a TestDriveProbe on the ship that spawns there
 * and steps the engine by a fixed frame time for the seconds asked. The probe measures while the
 * frames run, and its figures are printed once at the end. Either the autopilot or a held throttle
 * key drives.
 */
#include "TestDrive.h"

#include "TestDriveProbe.h"
#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/data/GameConstants.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <cmath>
#include <cstdio>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// Frames until the control scene has spawned its ship (it does so before its first frame).
Player* waitForShip(Engine& engine) {
    // A ship that is already there costs no frame; after 10 frames without one the caller gets
    // null.
    for (int frame = 0; frame < 10 && !Player::Instance; ++frame) engine.frame(kFrameTime);
    return Player::Instance.get();
}

// The key is down for exactly one frame, which makes a single press, unlike the throttle key that
// runTestDrive leaves down.
void pressKey(Engine& engine, const char* key) {
    engine.input().setKey(key, true);
    engine.frame(kFrameTime);
    engine.input().setKey(key, false);
}

void printResults(const TestDriveProbe& probe, double seconds) {
    std::printf("drive_seconds: %.2f\n", seconds);
    std::printf("route_laps: %.3f\n", probe.routeLaps());
    std::printf("mean_speed_kmh: %.1f\n", probe.meanSpeedKmh());
    std::printf("max_hover_error_m: %.3f\n", probe.maxHoverError());
    std::printf("wall_contacts: %d\n", probe.wallContacts());
}

} // namespace

int runTestDrive(const TestDriveOptions& options) {
    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    Engine engine(engineOptions);
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->testing = true;
    controller->testVehicleId = options.ship;
    controller->contentDir = contentDirectory();
    controller->testTrack = options.track;
    registerContent(engine, controller);
    createGameManager(engine);
    // Set before the scene loads, like testVehicleId, so both name the same ship while it is set
    // up.
    GameConstants::SelectedVehicleIndex = options.ship;
    if (!engine.scenes().loadNow("Controller")) return 1;

    Player* player = waitForShip(engine);
    if (!player) {
        Log::error("testdrive: ship {} did not spawn", options.ship);
        return 1;
    }
    auto& probe = player->node().addComponent<TestDriveProbe>();
    // A ship without a RaceShip leaves the probe at its own default height of 4.
    if (const RaceShip* ship = player->node().getComponent<RaceShip>()) probe.hoverHeight = ship->hoverHeight;
    player->ControllsState(true); // no countdown on the test oval: the driver has control at once
    if (options.autopilot) pressKey(engine, "G");
    else engine.input().setKey("W", true); // without the autopilot the tool just holds the throttle

    // Rounded because 1/60 as a float is slightly too large: 60 seconds come to just under 3600
    // frames, and cutting the fraction off would lose one.
    const long frames = std::lround(options.seconds / kFrameTime);
    for (long frame = 0; frame < frames; ++frame) engine.frame(kFrameTime);
    printResults(probe, options.seconds);
    return 0;
}

} // namespace hr
