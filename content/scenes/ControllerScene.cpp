#include "content/scenes/ControllerScene.h"

#include "content/scenes/UiBuild.h"
#include "content/templates/TrackBuilder.h"
#include "content/templates/TrackFile.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/Brake.h"
#include "game/controls/ControllerManager.h"
#include "game/controls/ControllerUiManager.h"
#include "game/controls/LeftTurn.h"
#include "game/controls/RightTurn.h"
#include "game/controls/TrackPad.h"
#include "game/race/Timer.h"
#include "game/track/Nitrous.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/track/SideWallCollider.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RacerCamera.h"
#include "game/vehicles/SpeedoMeter.h"

#include <cmath>
#include <cstring>

namespace hr {
namespace {

constexpr Color kPanel{0.05f, 0.08f, 0.16f, 0.55f};
constexpr Color kButton{0.10f, 0.55f, 0.85f, 0.65f};
constexpr float kSpawnDistance = 20;
constexpr float kSpawnHeight = 3; // about every ship's hover height

constexpr Vec3 kChaseOffset{0, 3.2f, -9.5f}; // where the ship camera sits behind the ship
constexpr float kChasePitch = 8;
constexpr float kEnvironmentView = 100;
constexpr float kShipView = 60;

// The environment camera sits nearer the ship along the line of sight, so that at their resting
// fields of view both cameras show the ship at the same size and place: the ship its own camera
// draws then sits on the road the other draws, as large as a rival beside it.
Vec3 environmentCameraOffset() {
    const Vec3 forward = angleAxis(kChasePitch, Vec3::right()) * Vec3::forward();
    const float toShip = dot(-kChaseOffset, forward);
    const float halfAngle = 0.5f * kDegToRad;
    const float nearer = toShip * (1 - std::tan(kShipView * halfAngle) / std::tan(kEnvironmentView * halfAngle));
    return kChaseOffset + forward * nearer;
}

Camera& addRigCamera(Node& rig, const char* name, Vec3 offset, float fieldOfView, std::uint32_t mask, float depth) {
    Node& node = rig.addChild(name);
    node.setLocalPosition(offset);
    node.setLocalRotation(angleAxis(kChasePitch, Vec3::right()));
    auto& camera = node.addComponent<Camera>();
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
    environmentCamera = &addRigCamera(rig, "EnvironmentCamera", environmentCameraOffset(), kEnvironmentView, ~ships, 0);
    vehicleCamera = &addRigCamera(rig, "VehicleCamera", kChaseOffset, kShipView, ships, 1);
    vehicleCamera->clear = CameraClear::DepthOnly;
    vehicleCamera->behindEarlierCameras = true;
    return racer;
}

Camera& addMinimapCamera(Scene& scene) {
    Node& node = scene.createRoot("MinimapCamera");
    node.setRotation(lookRotation(Vec3::down(), Vec3::forward()));
    auto& camera = node.addComponent<Camera>();
    camera.fieldOfView = 70;
    camera.depth = -1;
    camera.targetTexture = std::make_shared<RenderTexture>(RenderTexture{256, 256, "Minimap"});
    camera.refreshRate = 30; // a map moves slowly; half the frame rate halves its cost
    return camera;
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

// A round touch button with its sign on it.
Node& addHoldButton(Node& canvas, const char* name, const UiPlace& place, const char* sign) {
    Image& image = addImage(canvas, name, place, kButton);
    image.sprite = "Circle";
    const float size = std::strlen(sign) > 1 ? place.size.y * 0.22f : place.size.y * 0.42f; // words run wider
    addLabel(image.node(), "Sign", {{0.5f, 0.5f}, place.size}, sign, size);
    return image.node();
}

void addHoldButtons(Node& canvas) {
    addHoldButton(canvas, "LeftTurn", {{0, 0}, {200, 200}, {60, 60}, {0, 0}}, "<").addComponent<LeftTurn>();
    addHoldButton(canvas, "RightTurn", {{0, 0}, {200, 200}, {300, 60}, {0, 0}}, ">").addComponent<RightTurn>();
    addHoldButton(canvas, "Brake", {{1, 0}, {200, 200}, {-60, 60}, {1, 0}}, "BRAKE").addComponent<Brake>();
}

// The race clock; the finish hides the panel it sits on, which stops it.
Timer& addTimer(Node& panel) {
    Node& node = addBox(panel, "Timer", {{0.5f, 1}, {400, 80}, {0, -110}, {0.5f, 1}});
    auto& timer = node.addComponent<Timer>();
    timer.timerText = &addLabel(node, "TimerText", {{0.5f, 0.5f}, {400, 80}}, "00:00.00", 56);
    return timer;
}

// The nitrous gauge: a label and a bar the gauge shows while a turbo burns.
Nitrous& addNitrousGauge(Node& panel) {
    Node& node = addBox(panel, "Nitrous", {{1, 0}, {420, 90}, {-40, 420}, {1, 0}});
    auto& gauge = node.addComponent<Nitrous>();
    gauge.remainingNitrousPercentageText =
        &addLabel(node, "NitrousText", {{0, 1}, {420, 50}, {0, 0}, {0, 1}}, "NITRO 100%", 34, TextAlignment::MiddleLeft);
    addImage(node, "NitrousBarBack", {{0, 0}, {420, 24}, {0, 0}, {0, 0}}, kPanel);
    Image& bar = addImage(node, "NitrousBar", {{0, 0}, {420, 24}, {0, 0}, {0, 0}}, {0.2f, 1.0f, 0.6f, 0.95f});
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    gauge.fillBarImage = &bar;
    return gauge;
}

ControllerUiManager& addControlPanel(Node& canvas) {
    Node& manager = addStretchedBox(canvas, "ControllerUiManager");
    auto& ui = manager.addComponent<ControllerUiManager>();
    Node& panel = addStretchedBox(manager, "Panel");
    ui.timer = &addTimer(panel);
    ui.nitrous = &addNitrousGauge(panel);
    ui.pauseButton = &addButton(panel, "Pause-Button", {{1, 1}, {110, 110}, {-40, -40}, {1, 1}}, "II", kButton);
    ui.cameraButton = &addButton(panel, "Camera-Button", {{1, 1}, {110, 110}, {-170, -40}, {1, 1}}, "CAM", kButton);
    Image& track = addImage(panel, "Sidethrust", {{1, 0}, {420, 40}, {-40, 320}, {1, 0}}, kPanel);
    auto& slider = track.node().addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 5;
    slider.setValueWithoutNotify(1.5f);
    ui.sidethrust = &slider;
    ui.sliderValue = &addLabel(panel, "SliderValue", {{1, 0}, {200, 40}, {-40, 370}, {1, 0}}, "1.5", 30,
                               TextAlignment::MiddleRight);
    Image& minimap = addImage(panel, "MiniMapImage", {{0, 1}, {300, 300}, {40, -40}, {0, 1}}, Color::white());
    minimap.sprite = "Minimap";
    minimap.raycastTarget = false;
    ui.miniMapImage = &minimap;
    return ui;
}

// Labels the player's ship writes once it exists: speed, laps and position.
void addShipLabels(Node& canvas, ControllerManager& manager) {
    Text& speed = addLabel(canvas, "SpeedText", {{1, 0}, {360, 80}, {-300, 40}, {1, 0}}, "00 Km/h", 56,
                           TextAlignment::MiddleRight);
    Text& laps = addLabel(canvas, "LapsText", {{0.5f, 1}, {360, 70}, {-260, -30}, {0.5f, 1}}, "", 48);
    Text& position = addLabel(canvas, "PositionText", {{0.5f, 1}, {360, 70}, {260, -30}, {0.5f, 1}}, "", 48);
    manager.onControllerLoad.add(manager, [&speed, &laps, &position, canvasRef = Ref<Node>(canvas)] {
        Player* player = Player::Instance.get();
        if (!player || !canvasRef) return;
        player->LapsText = &laps;
        player->positionText = &position;
        if (auto* speedo = player->node().getComponentInChildren<SpeedoMeter>(true)) speedo->speedText = &speed;
    });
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
    Camera& minimap = addMinimapCamera(scene);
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
    manager.minimapCamera = &minimap;
    manager.VehicleCamera = vehicleCamera;
    manager.EnvironmentCamera = environmentCamera;

    Node& canvas = addCanvas(scene.createRoot("Controls"), "Canvas");
    Image& pad = addImage(canvas, "TrackPad", {{0.5f, 0.5f}, {1920, 1080}}, Color::clear());
    pad.node().getComponent<RectTransform>()->fillParent();
    pad.node().addComponent<TrackPad>();
    addHoldButtons(canvas);
    addControlPanel(canvas);
    addShipLabels(canvas, manager);
    letTheAutopilotRaceWhenTheRaceStarts(manager);
}

} // namespace

void addControllerScene(SceneManager& scenes, std::shared_ptr<const ControllerSceneSettings> settings) {
    scenes.addToBuildList("Controller", [settings](Scene& scene) { buildControllerScene(scene, *settings); });
}

} // namespace hr
