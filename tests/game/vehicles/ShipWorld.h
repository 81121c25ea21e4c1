/*
 * Each frame that step() runs lasts exactly one fixed physics step, so tests can count frames and
 * work out exact velocities and distances. ship() registers a template of its own under a fresh
 * name, instantiates it, which runs build() on the new root, and then has parts() collect the
 * component pointers. The world owns the engine and with it all the nodes, so the pointers and
 * references it hands out are good only while the ShipWorld lives.
 */
#pragma once
// A small world for the vehicle tests: a flat road, optional walls and ships built the way a ship
// template builds them (hooks run once the whole ship stands).
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/route/ProgressTracker.h"
#include "engine/ui/Text.h"
#include "game/data/Tags.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/SpeedoMeter.h"

#include <string>
#include <vector>

namespace hr::test {

// Used both as the engine's fixed time step and as the frame length in step(). If the two
// differed, a frame would no longer hold exactly one physics step.
constexpr float Step = 1.0f / 60.0f;
constexpr float ShipMass = 100;
// Gives both the collider's width and the place of the side ray points, which sit 0.1 m outside
// the box at x = -1.1 and 1.1.
constexpr float ShipHalfWidth = 1;

/// Which flight and driver components a test ship carries.
struct ShipKit {
    bool raceShip = true;
    bool player = false;
    bool aiShip = false;
    // The player tag is the default even for a kit without a Player component, so a test that
    // needs another tag has to set it.
    const char* tag = Tags::player;
};

/// The components of one built ship (null where the kit left them out).
struct Ship {
    // These pointers do not own anything and do not keep the ship alive.
    Node* node = nullptr;
    Node* body = nullptr;
    RigidBody* rb = nullptr;
    RaceShip* raceShip = nullptr;
    Player* player = nullptr;
    AiShip* aiShip = nullptr;
    ParticleEmitter* afterBurner = nullptr;
    Text* speedText = nullptr;
};

class ShipWorld {
public:
    ShipWorld() : scene(engine.scenes().createEmpty("Test")) { engine.time().setFixedDeltaTime(Step); }

    /// Frames of exactly one physics step each.
    void step(int frames = 1) { engine.runFrames(frames, Step); }

    /// A flat road whose surface is y = 0.
    Node& road(float half = 500) {
        Node& road = scene.createRoot("Road");
        road.setTag(Tags::road);
        road.setLayer(PhysicsLayers::Road);
        // The box is 1 m high, so its centre has to be at -0.5 for the top to lie at y = 0.
        // Heights in the tests can then be read as heights above the road.
        road.setPosition({0, -0.5f, 0});
        road.addComponent<BoxCollider>().setSize({2 * half, 1, 2 * half});
        return road;
    }

    /// A static wall box centred at `centre`.
    Node& wall(Vec3 centre, Vec3 size) {
        Node& wall = scene.createRoot("Wall");
        wall.setTag(Tags::wall);
        wall.setLayer(PhysicsLayers::Wall);
        wall.setPosition(centre);
        wall.addComponent<BoxCollider>().setSize(size);
        return wall;
    }

    // The default height of 4 is also the hover height, so over the road a ship placed by default
    // needs no height correction.
    Ship ship(ShipKit kit = {}, Vec3 position = {0, 4, 0}, Quat rotation = {}) {
        // The counter is raised before use, giving Test1, Test2 and so on, so a second ship with
        // another kit never shares a template path with the first.
        const std::string path = "Vehicles/Test" + std::to_string(++ships_);
        // The kit is captured by value because the stored template can outlive this call.
        engine.templates().add(path, [kit](Node& root) { build(root, kit); });
        Node* root = engine.templates().instantiate(path, position, rotation);
        return parts(*root);
    }

    GamePlayManager& gamePlayManager(bool begun) {
        auto& manager = scene.createRoot("GamePlayManager").addComponent<GamePlayManager>();
        manager.gamePlayBegun = begun;
        return manager;
    }

    // Replaces the held set instead of adding to it: the five listed keys are released first, then
    // the wanted ones pressed. A key outside that list would stay down across calls.
    void setKeys(const std::vector<const char*>& held) {
        for (const char* key : {"A", "D", "W", "S", "G"}) engine.input().setKey(key, false);
        for (const char* key : held) engine.input().setKey(key, true);
    }

    // Must stay declared before scene, because members are initialised in this order and the
    // constructor gets scene from engine.
    Engine engine;
    Scene& scene;

private:
    static void build(Node& root, const ShipKit& kit) {
        root.setTag(kit.tag);
        root.setLayer(PhysicsLayers::Ship);
        auto& rb = root.addComponent<RigidBody>();
        rb.setMass(ShipMass);
        // Without gravity and drag, a ship's velocity changes only through what its components do,
        // which lets tests compare it with plain force times time over mass.
        rb.setUseGravity(false);
        rb.setDrag(0);
        rb.setAngularDrag(0);
        root.addComponent<BoxCollider>().setSize({2 * ShipHalfWidth, 1, 4});
        root.addComponent<AudioSource>();
        // The child nodes are created before the flight and driver components, which are given
        // pointers to them further down.
        Node& body = root.addChild("Body");
        Node& flame = root.addChild("AfterBurner");
        auto& emitter = flame.addComponent<ParticleEmitter>();
        root.addChild("LeftRayPoint").setLocalPosition({-ShipHalfWidth - 0.1f, 0, 0});
        root.addChild("RightRayPoint").setLocalPosition({ShipHalfWidth + 0.1f, 0, 0});
        root.addChild("EndCamFocus").setActive(false);
        Node& speedo = root.addChild("SpeedoMeter");
        // The right side of an assignment is evaluated first, so the Text is added before the
        // SpeedoMeter that points to it.
        speedo.addComponent<SpeedoMeter>().speedText = &speedo.addComponent<Text>();
        // Despite its name, roadLayer takes a bit mask and not a layer number. Only the road's bit
        // is set, so walls and other ships are not part of it.
        const std::uint32_t road = PhysicsLayers::maskOf(PhysicsLayers::Road);
        if (kit.raceShip) {
            auto& ship = root.addComponent<RaceShip>();
            ship.roadLayer = road;
            ship._shipBody = body;
            // RaceShip keeps a list of afterburners while AiShip has a single pointer. Both are
            // given the same emitter.
            ship.afterBurner.push_back(&emitter);
            ship.pcControls = true;
        }
        if (kit.player) {
            auto& player = root.addComponent<Player>();
            player.leftRayPoint = root.findChild("LeftRayPoint");
            player.rightRayPoint = root.findChild("RightRayPoint");
            player.endCamFocusTransform = root.findChild("EndCamFocus");
            root.addComponent<DistanceTracker>();
            root.addComponent<ProgressTracker>();
        }
        if (kit.aiShip) {
            auto& ai = root.addComponent<AiShip>();
            ai.roadLayer = road;
            ai._shipBody = body;
            ai.afterBurner = &emitter;
        }
    }

    // A component the kit left out comes back as null. The three named children are built for
    // every kit, so they can be followed here without a check.
    static Ship parts(Node& root) {
        Ship ship;
        ship.node = &root;
        ship.body = root.findChild("Body");
        ship.rb = root.getComponent<RigidBody>();
        ship.raceShip = root.getComponent<RaceShip>();
        ship.player = root.getComponent<Player>();
        ship.aiShip = root.getComponent<AiShip>();
        ship.afterBurner = root.findChild("AfterBurner")->getComponent<ParticleEmitter>();
        ship.speedText = root.findChild("SpeedoMeter")->getComponent<Text>();
        return ship;
    }

    int ships_ = 0;
};

} // namespace hr::test
