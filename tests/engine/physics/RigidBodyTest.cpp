/*
 * Drops, pushes and moves rigid bodies, then compares node poses and velocities with values worked
 * out by hand. Most tests use a body without gravity, so that only the call under test changes its
 * motion. Settings, forces and moves are applied first and take effect in the next step, which
 * also writes the pose back to the node. The last test runs one tumbling scene twice and demands
 * bit-for-bit equal results.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace hr::test {
namespace {

TEST(RigidBody, BoxDroppedOnMeshRoadComesToRest) {
    PhysicsScene s;
    s.road(0);
    Node& box = s.node("Box", {0, 3, 0});
    auto& body = box.addComponent<RigidBody>();
    s.box(box);
    s.step(180);
    // The road lies at 0 and the unit box reaches 0.5 below its centre, so at rest the centre is
    // at 0.5. The tolerance leaves room for a small sink or gap at the contact.
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.position().x, 0, 1e-3f);
    EXPECT_LT(length(body.velocity()), 0.05f);
    EXPECT_EQ(box.position(), body.position()) << "the pose is written back to the node";
}

TEST(RigidBody, ForcesAndSettingsActAsDocumented) {
    const float dt = Step;
    // Expected velocities are those after exactly one step. With a mass of 2, a force of 2 gives 2
    // / 2 * dt = dt, an impulse of 2 gives 2 / 2 = 1, and the two modes that ignore mass give 2 *
    // dt and 2. A torque of 1 on an inertia of 1/3 gives 3 * dt.
    struct Case {
        const char* name;
        std::function<void(RigidBody&)> act; // before the one step
        Vec3 velocity;
        Vec3 angularVelocity;
        Quat rotation{}; // of the node when the body joins the world
    };
    // A 2 kg unit box: its inertia about each axis is 2/12 * (1 + 1) = 1/3.
    const Case cases[] = {
        {"force", [](RigidBody& b) { b.addForce({2, 0, 0}); }, {dt, 0, 0}, {}},
        {"acceleration", [](RigidBody& b) { b.addForce({2, 0, 0}, ForceMode::Acceleration); }, {2 * dt, 0, 0}, {}},
        {"impulse", [](RigidBody& b) { b.addForce({2, 0, 0}, ForceMode::Impulse); }, {1, 0, 0}, {}},
        {"velocity change", [](RigidBody& b) { b.addForce({2, 0, 0}, ForceMode::VelocityChange); }, {2, 0, 0}, {}},
        {"mass set while active",
         [](RigidBody& b) {
             // Replaces the mass of 2 set by the loop before this runs, so the impulse gives 2 / 4
             // = 0.5. A body still using the old mass would reach 1.
             b.setMass(4);
             b.addForce({2, 0, 0}, ForceMode::Impulse);
         },
         {0.5f, 0, 0},
         {}},
        {"drag",
         [](RigidBody& b) {
             // Drag divides the speed by 1 + drag * dt and so cannot reverse it, however large the
             // drag. The other common form, 10 * (1 - 2 * dt), gives a slightly different number
             // and would fail here.
             b.setDrag(2);
             b.setVelocity({10, 0, 0});
         },
         {10 / (1 + 2 * dt), 0, 0},
         {}},
        {"gravity", [](RigidBody& b) { b.setUseGravity(true); }, {0, -9.81f * dt, 0}, {}},
        {"frozen height",
         [](RigidBody& b) {
             b.setUseGravity(true);
             b.setConstraints(BodyConstraints::FreezePositionY);
         },
         {},
         {}},
        {"kinematic ignores forces and gravity",
         [](RigidBody& b) {
             // The velocity change comes after the switch to kinematic; on a dynamic body it would
             // show up as 5 along x.
             b.setKinematic(true);
             b.setUseGravity(true);
             b.addForce({5, 0, 0}, ForceMode::VelocityChange);
         },
         {},
         {}},
        {"torque", [](RigidBody& b) { b.addTorque({0, 1, 0}); }, {}, {0, 3 * dt, 0}},
        {"angular velocity change", [](RigidBody& b) { b.addTorque({0, 1, 0}, ForceMode::VelocityChange); }, {}, {0, 1, 0}},
        {"relative force",
         [](RigidBody& b) { b.addRelativeForce({0, 0, 2}, ForceMode::VelocityChange); },
         {2, 0, 0},
         {},
         angleAxis(90, Vec3::up())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        Node& node = s.node("Body", {0, 10, 0});
        // Set before the body is added, so the body joins the world already turned. In the
        // relative force case a push along the node's own z then comes out along world x.
        node.setRotation(c.rotation);
        RigidBody& body = s.floatingBody(node);
        // The torque rows rely on this mass together with the unit box added next: both enter the
        // inertia.
        body.setMass(2);
        s.box(node);
        c.act(body);
        s.step();
        const Vec3 v = body.velocity();
        const Vec3 w = body.angularVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-5f);
        EXPECT_NEAR(w.x, c.angularVelocity.x, 1e-5f);
        EXPECT_NEAR(w.y, c.angularVelocity.y, 1e-5f);
        EXPECT_NEAR(w.z, c.angularVelocity.z, 1e-5f);
    }
}

TEST(RigidBody, MovePositionPlacesTheBodyAndKeepsItsVelocity) {
    PhysicsScene s;
    Node& node = s.node("Ship");
    RigidBody& body = s.floatingBody(node);
    s.box(node);
    body.setVelocity({3, 0, 0});
    body.movePosition({0, 10, 0});
    const Quat turned = angleAxis(90, Vec3::up());
    body.moveRotation(turned);
    s.step();
    EXPECT_EQ(body.velocity(), (Vec3{3, 0, 0}));
    // The position set by movePosition counts as the start of the step and not its end, hence 3 *
    // Step instead of 0.
    EXPECT_NEAR(node.position().x, 3 * Step, 1e-6f) << "placed, then moved on by its velocity in the same step";
    EXPECT_EQ(node.position().y, 10);
    // A dot product of 1 means the same rotation with the same sign; the negated quaternion,
    // though an equal turn, would give -1.
    EXPECT_NEAR(dot(node.rotation(), turned), 1, 1e-6f);
}

TEST(RigidBody, MovingNodesInCodeTeleportsBodiesAndStatics) {
    PhysicsScene s;
    Node& ship = s.node("Ship");
    RigidBody& body = s.floatingBody(ship);
    s.box(ship);
    Node& wall = s.node("Wall", {0, -5, 0}, PhysicsLayers::Wall);
    s.box(wall);
    body.setVelocity({0, 0, 2});
    // This step carries the ship to z = 2 * Step. Setting its position afterwards must discard
    // that, so the next step ends at 2 * Step again and not at 4 * Step.
    s.step();

    ship.setPosition({100, 0, 0});
    wall.setPosition({0, -50, 0});
    s.step();
    EXPECT_NEAR(ship.position().x, 100, 1e-5f);
    EXPECT_NEAR(ship.position().z, 2 * Step, 1e-5f) << "from where it was put";
    EXPECT_EQ(body.velocity(), (Vec3{0, 0, 2})) << "a teleport keeps the velocity";
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0, 0, 0}, {0, -1, 0}, 100, PhysicsLayers::maskOf(PhysicsLayers::Wall), hit));
    // The wall has no body, yet its collider must follow the node: the top is now at -50 + 0.5. A
    // collider left behind would be hit at -4.5.
    EXPECT_NEAR(hit.point.y, -49.5f, 1e-3f);
}

// Runs one complete simulation in a scene of its own and returns the final positions, appending
// the rotations to the argument, which callers pass in empty. Nothing may carry over from one call
// to the next, or the runs could differ.
std::vector<Vec3> dropScene(std::vector<Quat>& rotations) {
    PhysicsScene s;
    s.road(0);
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        // Each body starts 1.2 higher than the last and a little to the side, so they land on one
        // another off centre and tumble.
        Node& node = s.node("Box" + std::to_string(i), {0.3f * i, 1.0f + 1.2f * i, 0.2f * i});
        node.setRotation(angleAxis(17.0f * i, {1, 1, 0}));
        node.addComponent<RigidBody>().setAngularVelocity({0.5f, 0, 0.1f * i});
        // Alternating spheres and boxes brings sphere-sphere, sphere-box and box-box pairs within
        // reach of each other.
        if (i % 2) {
            s.box(node);
        } else {
            s.sphere(node, 0.5f);
        }
        nodes.push_back(&node);
    }
    std::vector<Vec3> positions;
    for (int frame = 0; frame < 240; ++frame) {
        nodes[3]->getComponent<RigidBody>()->addTorque({0, 2, 0});
        s.step();
    }
    for (Node* node : nodes) {
        positions.push_back(node->position());
        rotations.push_back(node->rotation());
    }
    return positions;
}

TEST(RigidBody, IdenticalRunsGiveIdenticalPoses) {
    std::vector<Quat> firstRotations;
    std::vector<Quat> secondRotations;
    const std::vector<Vec3> first = dropScene(firstRotations);
    const std::vector<Vec3> second = dropScene(secondRotations);
    // Compared without tolerance: a result that depended on memory addresses or on leftover state
    // could differ in the last bit and fail here.
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstRotations, secondRotations);
    // Two runs in which nothing moved would be identical as well, so each body must also end below
    // its starting height.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_LT(first[i].y, 1.0f + 1.2f * i) << "body " << i << " fell and met the road or the others";
    }
}

} // namespace
} // namespace hr::test
