#include "content/templates/ShipTemplate.h"

#include "content/templates/EffectTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/route/ProgressTracker.h"
#include "game/data/Tags.h"
#include "game/track/DroneCollision.h"
#include "game/track/Maganet.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/EndCam.h"
#include "game/vehicles/NozzleGlow.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/SpeedoMeter.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace hr {
namespace {

constexpr float kMagnetRadius = 7.5f;
constexpr float kEndCameraFieldOfView = 60;
constexpr float kEndCameraFarClip = 700;
constexpr float kEndCameraDepth = 5; // over the chase rig's environment (0) and ship (1) cameras
constexpr const char* kEngineHumClip = "EngineHum";
// Metres the autopilot's target moves into tight curves: without it ships run wide into the walls.
constexpr float kRacingLineOffset = 8;
constexpr float kHullGloss = 0.8f;
constexpr float kShadowAboveRoad = 0.12f;
constexpr float kShadowOpacity = 0.95f; // below 1 so it blends over the road

// Flames behind every exhaust; the flight model sets their start speed from the thrust. The first
// flame holds the others, so the autopilot, which switches one flame, switches every nozzle's.
std::vector<ParticleEmitter*> addAfterBurners(Node& body, const std::vector<Vec3>& exhausts, Color glow) {
    std::vector<ParticleEmitter*> emitters;
    Node* first = nullptr;
    for (const Vec3& exhaust : exhausts) {
        Node& flame = first ? first->addChild(fmt::format("AfterBurner{}", emitters.size()))
                            : body.addChild("AfterBurner0");
        if (first) {
            const Vec3 offset = exhaust - exhausts.front();
            flame.setLocalPosition({-offset.x, offset.y, -offset.z}); // in the first flame's turned frame
        } else {
            flame.setLocalPosition(exhaust);
            flame.setLocalRotation(angleAxis(180, Vec3::up())); // particles leave along the flame's forward axis
            first = &flame;
        }
        auto& emitter = flame.addComponent<ParticleEmitter>(96);
        emitter.rate = 60;
        emitter.lifetime = 0.25f;
        emitter.startSize = 0.45f;
        emitter.spreadAngle = 6;
        emitter.color = glow;
        emitter.inheritVelocity = 1; // the flame stays behind the nozzle at any speed
        emitters.push_back(&emitter);
    }
    return emitters;
}

std::shared_ptr<const Mesh> shared(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

// The hull glossy in its livery, the canopy glossier, the lights shining and the nozzles shining
// as hard as the engines work.
void addLook(Node& root, Node& body, ShipModel model) {
    Material hull{};
    hull.gloss = kHullGloss;
    body.addComponent<MeshRenderer>(shared(std::move(model.body)), hull);
    Material glass{};
    glass.gloss = 1;
    body.addChild("Canopy").addComponent<MeshRenderer>(shared(std::move(model.canopy)), glass);
    const Material shining{Color::white(), Color::black(), 0, true};
    body.addChild("Glow").addComponent<MeshRenderer>(shared(std::move(model.glow)), shining);
    auto& nozzles = body.addChild("Nozzles").addComponent<MeshRenderer>(shared(std::move(model.nozzles)), shining);
    root.addComponent<NozzleGlow>().nozzles = &nozzles;
}

// A soft patch on the road under the ship, so it reads as hovering; it stays level while the body banks.
void addHoverShadow(Node& root, const ShipFile& ship, int layer) {
    Node& shadow = root.addChild("HoverShadow");
    shadow.setLayer(layer);
    shadow.setLocalPosition({0, kShadowAboveRoad - ship.hoverHeight, 0});
    const float span = std::max(ship.shape.width, ship.shape.wingSpan);
    shadow.addComponent<MeshRenderer>(shared(hoverShadowMesh(span * 1.3f, ship.shape.length * 1.25f, ship.shape.glow)),
                                      Material{{1, 1, 1, kShadowOpacity}, Color::black(), 0, true});
}

void addBody(Node& root, const ShipFile& ship) {
    root.setLayer(PhysicsLayers::Ship);
    auto& body = root.addComponent<RigidBody>();
    body.setMass(ship.mass);
    body.setDrag(ship.drag);
    body.setAngularDrag(ship.angularDrag);
    body.setUseGravity(false); // the flight model holds the hover height and pulls the ship down when airborne
    // As wide as the wings, so ships side by side bump wing tip to wing tip instead of through each other.
    const float span = std::max(ship.shape.width, ship.shape.wingSpan);
    root.addComponent<BoxCollider>().setSize({span, ship.shape.height + 0.6f, ship.shape.length});
    auto& engine = root.addComponent<AudioSource>();
    engine.setClip(root.engine().clips().find(kEngineHumClip)); // the flight model sets its pitch and volume
    engine.volume = 0; // until the flight model's first frame, which may come only after a long loading frame
    engine.loop = true;
    engine.playOnAwake = true;
}

void addMagnet(Node& root) {
    root.addChild("Maganet").addComponent<Maganet>().radius = kMagnetRadius;
}

// The finish view: drawn over the frozen chase cameras once the finish activates its object.
void addEndCamera(Node& endFocus) {
    auto& camera = endFocus.addComponent<Camera>();
    camera.fieldOfView = kEndCameraFieldOfView;
    camera.farClip = kEndCameraFarClip;
    camera.depth = kEndCameraDepth;
}

void addPlayerParts(Node& root, const ShipFile& ship, Node& body, const std::vector<ParticleEmitter*>& flames) {
    const std::uint32_t road = PhysicsLayers::maskOf(PhysicsLayers::Road);
    const float flank = ship.shape.width / 2 + 0.1f;
    root.addChild("LeftRayPoint").setLocalPosition({-flank, 0, 0});
    root.addChild("RightRayPoint").setLocalPosition({flank, 0, 0});
    Node& endFocus = root.addChild("EndCamFocus");
    endFocus.setLocalPosition({6, 3, 10});
    endFocus.addComponent<EndCam>().target = &root;
    addEndCamera(endFocus);
    endFocus.setActive(false);
    root.addChild("SpeedoMeter").addComponent<SpeedoMeter>();

    auto& raceShip = root.addComponent<RaceShip>();
    // Keyboard, touch pad and the on-screen buttons all drive the ship in the same race.
    raceShip.pcControls = true;
    raceShip.mobile = true;
    raceShip.autoSpeed = false; // the driver's W key thrusts; the autopilot's own thrust flies it otherwise
    raceShip.roadLayer = road;
    raceShip._shipBody = &body;
    for (ParticleEmitter* flame : flames) raceShip.afterBurner.push_back(flame);

    auto& player = root.addComponent<Player>();
    player.leftRayPoint = root.findChild("LeftRayPoint");
    player.rightRayPoint = root.findChild("RightRayPoint");
    player.endCamFocusTransform = &endFocus;
    player.playerBody = &body;
}

void addAutopilot(Node& root, Node& body, ParticleEmitter* flame, Node& wayPoint) {
    auto& ai = root.addComponent<AiShip>();
    ai.roadLayer = PhysicsLayers::maskOf(PhysicsLayers::Road);
    ai._shipBody = &body;
    ai.afterBurner = flame;
    ai.wayPoint = &wayPoint;
    // Opponents wait for the start signal; the control scene lets the player's own autopilot race
    // once the race is on.
    ai.inRace = false;
}

} // namespace

void buildShip(Node& root, const ShipFile& ship, ShipRole role) {
    root.setTag(role == ShipRole::Player ? Tags::player : Tags::opponent);
    addBody(root, ship);
    Node& body = root.addChild("Body");
    ShipModel model = shipModel(ship.shape);
    const std::vector<ParticleEmitter*> flames = addAfterBurners(body, model.exhausts, ship.shape.glow);
    addLook(root, body, std::move(model));
    // The ship camera draws the player's ship alone; rivals belong to the world the environment camera draws.
    const int drawnOn = role == ShipRole::Player ? PhysicsLayers::Ship : PhysicsLayers::Default;
    body.setLayerRecursively(drawnOn);
    addHoverShadow(root, ship, drawnOn);
    Node& wayPoint = root.addChild("WayPoint"); // kept ahead along the route by the progress tracker
    addMagnet(root);
    if (role == ShipRole::Player) addPlayerParts(root, ship, body, flames);
    addAutopilot(root, body, flames.empty() ? nullptr : flames.front(), wayPoint);
    root.addComponent<DroneCollision>().sparks = kSparksTemplate;
    root.addComponent<DistanceTracker>();
    auto& tracker = root.addComponent<ProgressTracker>();
    tracker.target = &wayPoint;
    tracker.racingLineOffset = kRacingLineOffset;
}

void addShipTemplates(Templates& templates, const std::vector<ShipFile>& ships) {
    for (std::size_t i = 0; i < ships.size(); ++i) {
        templates.add(fmt::format("Vehicles/{}", i + 1),
                      [ship = ships[i]](Node& root) { buildShip(root, ship, ShipRole::Player); });
    }
}

} // namespace hr
