#pragma once
// A small world for the track-object tests: nodes built the way a template builds them (hooks run
// once the whole tree stands), ships with the flight components the objects reach, and frames of
// exactly one physics step.
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/Tags.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <string>
#include <utility>

namespace hr::test {

constexpr float Step = 1.0f / 60.0f;

/// Which components a test ship carries; the player's ship has all three.
struct ShipKit {
    bool raceShip = true;
    bool aiShip = true;
    bool player = false;
    const char* tag = Tags::player;
};

class TrackWorld {
public:
    TrackWorld() : scene(engine.scenes().createEmpty("Test")) { engine.time().setFixedDeltaTime(Step); }

    void step(int frames = 1) { engine.runFrames(frames, Step); }

    /// A root node filled by `fill`, whose hooks run once it returns.
    template <class Fill>
    Node& build(std::string name, Vec3 position, Fill fill) {
        engine.lifecycle().beginBatch();
        Node& root = scene.createRoot(std::move(name));
        root.setPosition(position);
        fill(root);
        engine.lifecycle().endBatch(root);
        return root;
    }

    /// A static box; `trigger` makes it a trigger volume.
    Node& box(std::string name, Vec3 position, Vec3 size, const char* tag = "Untagged", bool trigger = false) {
        return build(std::move(name), position, [&](Node& node) {
            node.setTag(tag);
            auto& collider = node.addComponent<BoxCollider>();
            collider.setSize(size);
            collider.setTrigger(trigger);
        });
    }

    /// A ship without gravity whose 2 x 1 x 4 hull is a child collider, so lookups have to climb to the ship.
    Node& ship(ShipKit kit, Vec3 position) {
        return build("Ship", position, [&](Node& root) {
            root.setTag(kit.tag);
            root.setLayer(PhysicsLayers::Ship);
            auto& body = root.addComponent<RigidBody>();
            body.setUseGravity(false);
            body.setMass(100); // so the flight model's airborne down-force barely moves it between frames
            Node& hull = root.addChild("Hull");
            hull.setTag(kit.tag);
            hull.addComponent<BoxCollider>().setSize({2, 1, 4});
            Node& shipBody = root.addChild("Body");
            if (kit.raceShip) root.addComponent<RaceShip>()._shipBody = shipBody;
            if (kit.aiShip) root.addComponent<AiShip>()._shipBody = shipBody;
            if (kit.player) root.addComponent<Player>();
        });
    }

    Engine engine;
    Scene& scene;
};

} // namespace hr::test
