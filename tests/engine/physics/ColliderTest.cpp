/*
 * Checks how colliders take bad mesh data, changes made after they joined the world, and the loss
 * of their body. Shapes are probed with a ray straight down from 10 m, so the expected depth is 10
 * minus the height of the top surface, or -1 for a miss. Each case builds its own scene, which
 * keeps the cases independent.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace hr::test {
namespace {

/// Distance a ray straight down from 10 m travels before it meets something, or -1.
float depthBelow(PhysicsScene& s, Vec3 from = {0, 10, 0}) {
    // A real distance is not negative, so -1 cannot be confused with a hit.
    RaycastHit hit;
    return s.physics().raycast(from, {0, -1, 0}, 100, PhysicsLayers::AllLayers, hit) ? hit.distance : -1;
}

TEST(Collider, MalformedMeshesAreRefusedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
    };
    // In turn: an index count that is not a multiple of three, an index equal to the vertex count,
    // and a NaN coordinate.
    const Case cases[] = {
        {"broken triangle", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1}},
        {"index past the end", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 3}},
        {"not a number", {{-1, 0, -1}, {1, nan, -1}, {0, 0, 1}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        auto& mesh = s.node("Road").addComponent<MeshCollider>();
        // Opened right before setMesh, so that the single expected error belongs to that call.
        LogCapture log;
        mesh.setMesh(c.vertices, c.indices);
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(mesh.triangleCount(), 0u);
        s.step();
        EXPECT_EQ(depthBelow(s), -1) << "the collider stays in the scene without a shape";
        // No step follows, so the ray has to find the new shape straight away.
        mesh.setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
        EXPECT_NEAR(depthBelow(s), 10, 1e-4f) << "good data later makes it solid";
    }
}

TEST(Collider, ChangesAfterJoiningTheWorldTakeEffect) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&)> change;
        float depth; // of the box's top below the ray's start; -1: no hit
    };
    // The unchanged box is 1 m wide at the origin, so its top is at 0.5 and the depth is 9.5. A
    // height of 4 puts the top at 2, which gives 8.
    const Case cases[] = {
        {"unchanged", [](BoxCollider&) {}, 9.5f},
        {"size", [](BoxCollider& b) { b.setSize({1, 4, 1}); }, 8},
        {"centre", [](BoxCollider& b) { b.setCenter({0, 1, 0}); }, 8.5f},
        {"node scale", [](BoxCollider& b) { b.node().setLocalScale({2, 2, 2}); }, 9},
        {"centre under scale",
         [](BoxCollider& b) {
             // The node's scale applies to the centre as well: centre 1 * 2 plus half height 0.5 *
             // 2 puts the top at 3, a depth of 7.
             b.setCenter({0, 1, 0});
             b.node().setLocalScale({2, 2, 2});
         },
         7},
        {"node moved", [](BoxCollider& b) { b.node().setPosition({0, 3, 0}); }, 6.5f},
        {"made a trigger", [](BoxCollider& b) { b.setTrigger(true); }, -1},
        {"disabled", [](BoxCollider& b) { b.setEnabled(false); }, -1},
        {"node deactivated", [](BoxCollider& b) { b.node().setActive(false); }, -1},
        {"layer ignored by rays", [](BoxCollider& b) { b.node().setLayer(PhysicsLayers::IgnoreRaycast); }, 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        BoxCollider& box = s.box(s.node("Box"));
        // Lets the box join the world first; otherwise the change would merely be part of its
        // initial setup.
        s.step();
        c.change(box);
        s.step();
        // The layer that rays ignore still reports 9.5 because depthBelow asks for all layers
        // explicitly.
        EXPECT_NEAR(depthBelow(s), c.depth, 1e-3f);
    }
}

TEST(Collider, CollidersOfADisabledBodyStayBehindAsStatics) {
    PhysicsScene s;
    Node& ship = s.node("Ship", {0, 5, 0});
    auto& body = ship.addComponent<RigidBody>();
    Node& hull = ship.addChild("Hull");
    BoxCollider& box = s.box(hull);
    s.step(10);
    ASSERT_LT(ship.position().y, 5) << "falling";
    // The collider sits on a child node and finds the body on its parent.
    ASSERT_EQ(box.attachedBody(), &body);

    body.setEnabled(false);
    // Read before stepping, so that any later movement shows up as a difference.
    const float stoppedAt = ship.position().y;
    s.step(10);
    EXPECT_EQ(box.attachedBody(), nullptr);
    EXPECT_EQ(ship.position().y, stoppedAt);
    // The hull box is 1 m high and centred on the ship, so its top is half a metre above the
    // stopping height.
    EXPECT_NEAR(depthBelow(s), 10 - (stoppedAt + 0.5f), 1e-3f) << "still solid where it stopped";

    body.setEnabled(true);
    s.step(10);
    // Enabling the body again must also take the collider back from being static.
    EXPECT_EQ(box.attachedBody(), &body);
    EXPECT_LT(ship.position().y, stoppedAt) << "it keeps the speed it had and falls on";
}

} // namespace
} // namespace hr::test
