#pragma once
// Small scenes built in code for the physics tests: a flat road mesh, boxes, spheres and a recorder of hooks.
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace hr::test {

constexpr float Step = 1.0f / 60.0f;

/// Every trigger and contact hook its node hears, as "kind other-collider's-node-name".
class TouchLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Contact> contacts; // every contact hook, in order

    void onTriggerEntered(Collider& other) override { record("enter", other); }
    void onTriggerStayed(Collider& other) override { record("stay", other); }
    void onTriggerExited(Collider& other) override { record("exit", other); }
    void onContactStayed(const Contact& contact) override {
        record("contact", *contact.collider);
        contacts.push_back(contact);
    }
    void onContactEnded(const Contact& contact) override {
        record("ended", *contact.collider);
        contacts.push_back(contact);
    }

    /// The events since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }

private:
    void record(const char* kind, const Collider& other) { events.push_back(std::string(kind) + " " + other.node().name()); }
};

/// An engine with one empty scene and the game's 1/60 s physics step.
class PhysicsScene {
public:
    PhysicsScene() { engine.time().setFixedDeltaTime(Step); }

    /// One frame of exactly one physics step.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(Step);
    }

    PhysicsWorld& physics() { return engine.physics(); }

    Node& node(const std::string& name, Vec3 position = {}, int layer = PhysicsLayers::Default) {
        Node& added = scene.createRoot(name);
        added.setPosition(position);
        added.setLayer(layer);
        return added;
    }

    /// A flat square of two triangles at height y, `half` metres from the centre to each side.
    MeshCollider& road(float y = 0, float half = 50, const std::string& name = "Road") {
        Node& added = node(name, {0, y, 0}, PhysicsLayers::Road);
        auto& mesh = added.addComponent<MeshCollider>();
        mesh.setMesh({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
        return mesh;
    }

    BoxCollider& box(Node& on, Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto& collider = on.addComponent<BoxCollider>();
        collider.setSize(size);
        collider.setTrigger(trigger);
        return collider;
    }

    SphereCollider& sphere(Node& on, float radius, bool trigger = false) {
        auto& collider = on.addComponent<SphereCollider>();
        collider.setRadius(radius);
        collider.setTrigger(trigger);
        return collider;
    }

    /// A body without gravity, so only what a test does moves it.
    RigidBody& floatingBody(Node& on) {
        auto& body = on.addComponent<RigidBody>();
        body.setUseGravity(false);
        return body;
    }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
};

} // namespace hr::test
