/*
 * Sets up the player's ship when the control scene starts and runs the camera effects of its
 * turbo. The first frame starts a sequence that spawns the ship, copies its tuning, wires it to
 * the level and cameras, waits out the start delay and then raises OnShipStart. Later frames poll
 * ActivateTurboEffect and start one field-of-view sequence per camera. These sequences span many
 * frames, so they test their camera again after each wait.
 */
#include "game/controls/ControllerManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/route/ProgressTracker.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"
#include "game/options/GameOptions.h"
#include "game/race/GamePlayManager.h"
#include "game/race/HUDManager.h"
#include "game/race/Level.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/RacerCamera.h"

#include <string>

namespace hr {
namespace {

constexpr float TurboWidenRate = 0.05f;
constexpr float FocusBlinkSeconds = 0.1f;
const Vec3 MinimapOffset{0, 20, 0};

// Several figures change name on the way: topSpeed becomes normalThrust, sensitivity becomes
// smoothFactor and turnTorque becomes turn.
void CopyTuning(const VehicleSpecs& specs, RaceShip& ship) {
    ship.normalThrust = specs.topSpeed;
    ship.acceleration = specs.acceleration;
    ship.TurboThrustMultiplier = specs.turboThrustMultiplier;
    ship.turboTime = specs.turboTime;
    ship.hoverHeight = specs.hoverHeight;
    ship.maxTilt = specs.maxTilt;
    ship.smoothFactor = specs.sensitivity;
    ship.brakePower = specs.brakePower;
    ship.turn = specs.turnTorque;
    ship.drift = specs.drift;
}

// The autopilot shares the figures that shape speed and hover, not the driver's handling.
void CopyTuning(const VehicleSpecs& specs, AiShip& ship) {
    ship.normalThrust = static_cast<float>(specs.topSpeed);
    ship.acceleration = specs.acceleration;
    ship.TurboThrustMultiplier = specs.turboThrustMultiplier;
    ship.turboTime = specs.turboTime;
    ship.hoverHeight = specs.hoverHeight;
    ship.maxTilt = specs.maxTilt;
}

} // namespace

void ControllerManager::onCreated() {
    Singleton::onCreated();
    // A copy that did not become the singleton stops here, so it neither sets the physics step nor
    // listens for the start of the race.
    if (Instance.get() != this) return;
    engine().time().setFixedDeltaTime(PhysicsStep);
    if (GamePlayManager::Instance) {
        GamePlayManager::Instance->onGamePlayBegun.add(*this, [this] { OnControllerLoad(); });
    }
}

void ControllerManager::onFirstFrame() { startSequence(SpawnPlayerShip()); }

void ControllerManager::onFrame() {
    if (!ActivateTurboEffect) return;
    // Cleared before the effects start, so one request starts them once.
    ActivateTurboEffect = false;
    startSequence(TurnOnTurboEffectForEnv());
    startSequence(TurnOnTurboEffectForPlayerVehicle());
}

void ControllerManager::OnControllerLoad() {
    _begin = true;
    onControllerLoad.invoke();
    Log::info("Controller Loaded");
}

void ControllerManager::InitializeVehicle(Node& vehicle) {
    if (!GameManager::Instance) return;
    // Ship numbers count from 1 and the catalogue from 0: ship 3 reads entry 2.
    const VehicleSpecs& specs = GameManager::Instance->GameSettings().vehicleProperties.GetSpecs(
        GameConstants::SelectedVehicleIndex - 1, engine().settings());
    // Either component may be absent; each one found gets its own set of figures.
    if (RaceShip* ship = vehicle.getComponent<RaceShip>()) CopyTuning(specs, *ship);
    if (AiShip* autopilot = vehicle.getComponent<AiShip>()) CopyTuning(specs, *autopilot);
}

// OnShipStart is raised on every path, even when no ship was spawned; the start delay applies just
// to a successful spawn.
Sequence ControllerManager::SpawnPlayerShip() {
    if (testLevel) testLevel->node().setActive(testing);
    if (GamePlayManager::Instance || testing) {
        const int shipNumber = testing ? testVehicleId : GameConstants::SelectedVehicleIndex;
        if (SpawnAndWire(shipNumber)) co_await waitSeconds(startDelay);
    }
    OnShipStart.invoke();
    startSequence(FocusVehicleCamera());
}

bool ControllerManager::SpawnAndWire(int shipNumber) {
    Node* ship = engine().templates().instantiate("Vehicles/" + std::to_string(shipNumber), vehicleContainer.get());
    if (!ship) return false; // the template registry has logged the unknown path
    ship->setLocalPosition(Vec3::zero());
    InitializeVehicle(*ship);
    if (auto* flight = ship->getComponent<RaceShip>()) flight->autoSpeed = GameOptions::Current().autoAccelerate;
    auto* tracker = ship->getComponent<DistanceTracker>();
    if (HUDManager::instance) HUDManager::instance->playerShip = tracker;
    // Kept for PlayerTurboTime, which reads the turbo length from this ship.
    _player = ship->getComponent<Player>();
    WireToLevel(*ship);
    if (racerCamera) racerCamera->playerBody = ship;
    if (minimapCamera) {
        minimapCamera->node().setParent(ship);
        // Set after reparenting, so that the offset is measured from the ship: the camera hangs 20
        // units above it and travels along.
        minimapCamera->node().setLocalPosition(MinimapOffset);
    }
    if (testing && _player && testLevel && testLevel->playerSpawnPoint) {
        _player->AdjustStartingPosition(testLevel->playerSpawnPoint.get());
    }
    // Also raised by OnControllerLoad when the race begins, so a listener has to cope with more
    // than one call.
    onControllerLoad.invoke();
    return true;
}

void ControllerManager::WireToLevel(Node& ship) {
    // The test level counts only without a gameplay manager; a manager that has no level yet does
    // not fall back to it.
    Level* level = GamePlayManager::Instance ? GamePlayManager::Instance->Level() : testLevel.get();
    if (!level) return;
    if (auto* tracker = ship.getComponent<DistanceTracker>()) tracker->circuit = level->waypointCircuit;
    if (auto* progress = ship.getComponent<ProgressTracker>()) progress->circuit = level->waypointCircuit;
}

// Switches the camera's node off for a tenth of a second and on again. The camera is tested a
// second time because it may have been destroyed during the wait.
Sequence ControllerManager::FocusVehicleCamera() {
    if (!VehicleCamera) co_return;
    VehicleCamera->node().setActive(false);
    co_await waitSeconds(FocusBlinkSeconds);
    if (VehicleCamera) VehicleCamera->node().setActive(true);
}

Sequence ControllerManager::TurnOnTurboEffectForEnv() {
    return TurboFieldOfView(EnvironmentCamera, _envCamEffectIsBusy, _envTurboEffectIsActive, {100, 140, 139.9f, 100.1f});
}

Sequence ControllerManager::TurnOnTurboEffectForPlayerVehicle() {
    // The figures are, in order, the resting view, the widened view, and the limits at which
    // widening and narrowing stop.
    return TurboFieldOfView(VehicleCamera, _VehicleCamEffectIsBusy, _vehiclleTurboEffectIsActive, {60, 100, 99.9f, 60.1f});
}

// Widens the view for the first half of the turbo, then eases it back to rest. A request while
// one runs is dropped: the running effect is neither restarted nor extended.
Sequence ControllerManager::TurboFieldOfView(Ref<Camera> camera, bool& busy, bool& active, TurboView view) {
    // busy and active refer to the manager's own members, one pair per camera, so the two cameras'
    // effects do not block each other and the manager has to outlive the sequence.
    if (busy) co_return;
    busy = true;
    if (active) {
        busy = false;
        co_return;
    }
    active = true;
    co_await waitFrame();

    float t = 0;
    while (camera && t < 0.5f * PlayerTurboTime() && camera->fieldOfView < view.widenWhileBelow) {
        // Each step covers 5% of the remaining gap: from 60 towards 100 the view goes to 62, then
        // 63.9. It would creep up on 100 without a clean arrival, hence the stop at 99.9.
        camera->fieldOfView = lerp(camera->fieldOfView, view.widened, TurboWidenRate);
        t += engine().time().deltaTime();
        co_await waitSeconds(engine().time().deltaTime());
    }
    while (camera && t < PlayerTurboTime() && camera->fieldOfView > view.narrowWhileAbove) {
        camera->fieldOfView = lerp(camera->fieldOfView, view.rest, TurboWidenRate);
        co_await waitSeconds(engine().time().deltaTime());
    }
    // Narrowing stops a little short of the resting view, so the exact value is set here. With a
    // turbo time of 0 both loops are skipped and this is the sole change.
    if (camera) camera->fieldOfView = view.rest;
    active = false;
    busy = false;
}

// Returns 0 without a player or ship. It is asked again on each loop test, so losing the ship ends
// the effect early.
float ControllerManager::PlayerTurboTime() const {
    if (!_player || !_player->RaceShip()) return 0;
    return _player->RaceShip()->turboTime;
}

} // namespace hr
