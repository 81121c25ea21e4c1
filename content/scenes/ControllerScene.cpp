#include "content/scenes/ControllerScene.h"

#include "content/scenes/RaceHudBuild.h"
#include "content/templates/TrackBuilder.h"
#include "content/templates/TrackFile.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "game/controls/CameraViews.h"
#include "game/controls/ControllerManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/track/SideWallCollider.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RacerCamera.h"
#include "game/vehicles/RivalCloseUpFade.h"

#include <array>

namespace hr {
namespace {

constexpr float kSpawnDistance = 20;
constexpr float kSpawnHeight = 3; // about every ship's hover height

// The chase views the camera button steps through: the usual one first, then higher and further
// back to see the road ahead, then low and close for the sense of speed. Each keeps every ship,
// banking too, above the speed figure at the bottom of the HUD.
constexpr std::array<ChaseView, 3> kChaseViews = {{
    {{0, 3.6f, -12}, 13},
    {{0, 5.6f, -15.5f}, 15},
    {{0, 2.5f, -11}, 12.5},
}};
constexpr float kEnvironmentView = 100;
constexpr float kShipView = 60;

Camera& addRigCamera(Node& rig, const char* name, float fieldOfView, std::uint32_t mask, float depth) {
    auto& camera = rig.addChild(name).addComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.cullingMask = mask;
    camera.depth = depth;
    camera.farClip = 1500;
    return camera;
}

RacerCamera& addCameraRig(Scene& scene, Camera*& vehicleCamera, Camera*& environmentCamera) {
    Node& rig = scene.createRoot("RacerCamera");
    auto& racer = rig.addComponent<RacerCamera>();
    rig.addComponent<AudioListener>();
    const std::uint32_t ships = PhysicsLayers::maskOf(PhysicsLayers::Ship);
    // The environment camera comes first and draws the world with the rivals; the ship camera
    // draws the player's ship into it, behind whatever the world puts in front of it.
    environmentCamera = &addRigCamera(rig, "EnvironmentCamera", kEnvironmentView, ~ships, 0);
    environmentCamera->node().addComponent<RivalCloseUpFade>();
    vehicleCamera = &addRigCamera(rig, "VehicleCamera", kShipView, ships, 1);
    vehicleCamera->clear = CameraClear::DepthOnly;
    vehicleCamera->behindEarlierCameras = true;
    auto& views = rig.addComponent<CameraViews>();
    views.vehicleCamera = &vehicleCamera->node();
    views.environmentCamera = &environmentCamera->node();
    views.vehicleView = kShipView;
    views.environmentView = kEnvironmentView;
    views.views.assign(kChaseViews.begin(), kChaseViews.end());
    views.Show(0);
    return racer;
}

// The oval with one hairpin that the control scene races on in test mode.
Level* addTestLevel(Scene& scene, const ControllerSceneSettings& settings) {
    Node& root = scene.createRoot("DummyLevel");
    const std::filesystem::path file =
        settings.testTrack.empty() ? settings.contentDir / "data/levels/DummyLevel.json" : settings.testTrack;
    TrackLayout layout;
    std::string error;
    if (!readTrackFile(file, layout, error)) {
        Log::error("Test level {}: {}", file.string(), error);
        return nullptr;
    }
    const TrackGeometry geometry(layout);
    const BuiltTrack track =
        buildTrack(root, geometry, TrackLook{}, [](Node& wall) { wall.addComponent<SideWallCollider>(); });
    Node& spawn = root.addChild("PlayerSpawnPoint");
    placeOnTrack(spawn, geometry, kSpawnDistance, kSpawnHeight);
    auto& level = root.addComponent<Level>();
    level.waypointCircuit = track.circuit;
    level.playerSpawnPoint = &spawn;
    return &level;
}

// The player's own autopilot may fly once the race is on (or at once on the test oval), so that
// pressing G during the countdown is no false start; after the finish it flies the ship on.
void letTheAutopilotRaceWhenTheRaceStarts(ControllerManager& manager) {
    manager.onControllerLoad.add(manager, [] {
        Player* player = Player::Instance.get();
        const GamePlayManager* race = GamePlayManager::Instance.get();
        if (!player || (race && !race->GamePlayBegun())) return;
        if (auto* autopilot = player->node().getComponent<AiShip>()) autopilot->inRace = true;
    });
}

void buildControllerScene(Scene& scene, const ControllerSceneSettings& settings) {
    Camera* vehicleCamera = nullptr;
    Camera* environmentCamera = nullptr;
    RacerCamera& racer = addCameraRig(scene, vehicleCamera, environmentCamera);
    Node& vehicles = scene.createRoot("VehiclesContainer");
    Level* testLevel = addTestLevel(scene, settings);

    Node& managerNode = scene.createRoot("ControllerManager");
    auto& manager = managerNode.addComponent<ControllerManager>();
    manager.testing = settings.testing;
    manager.testVehicleId = settings.testVehicleId < 1 ? 1 : settings.testVehicleId;
    manager.testLevel = testLevel;
    manager.roadLayer = PhysicsLayers::maskOf(PhysicsLayers::Road);
    manager.glow = true; // the neon edges bloom; motion blur stays off for the software renderer's sake
    manager.racerCamera = &racer;
    manager.vehicleContainer = &vehicles;
    manager.VehicleCamera = vehicleCamera;
    manager.EnvironmentCamera = environmentCamera;

    addRaceHud(scene, manager);
    letTheAutopilotRaceWhenTheRaceStarts(manager);
}

} // namespace

void addControllerScene(SceneManager& scenes, std::shared_ptr<const ControllerSceneSettings> settings) {
    scenes.addToBuildList("Controller", [settings](Scene& scene) { buildControllerScene(scene, *settings); });
}

} // namespace hr
