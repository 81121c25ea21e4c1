/*
 * Casts rays into small scenes of static boxes and a flat road, and checks which collider answers
 * first, how far away it is and which way its normal points. The cases cover the layer mask, the
 * trigger switch, a start inside a collider and input that forms no ray. One test keeps a single
 * ray fixed while colliders join, leave and change layer, so a stale candidate list would show up
 * as a wrong name. Most expected distances follow from unit boxes whose top face lies 0.5 above
 * their centre.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hr::test {
namespace {

using PhysicsLayers::maskOf;

TEST(Raycast, LayerMaskChoosesBetweenRoadAndWall) {
    PhysicsScene s;
    s.road(0);
    s.box(s.node("Wall", {0, 2, 0}, PhysicsLayers::Wall)); // top face at 2.5, between the ray and the road
    struct Case {
        const char* name;
        std::uint32_t mask;
        const char* hit; // null: nothing
        float distance;
    };
    const Case cases[] = {
        {"road only", maskOf(PhysicsLayers::Road), "Road", 5},
        {"wall only", maskOf(PhysicsLayers::Wall), "Wall", 2.5f},
        {"road and wall", maskOf(PhysicsLayers::Road) | maskOf(PhysicsLayers::Wall), "Wall", 2.5f},
        {"ships only", maskOf(PhysicsLayers::Ship), nullptr, 0},
        {"no layers", 0, nullptr, 0},
        {"all layers", PhysicsLayers::AllLayers, "Wall", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = s.physics().raycast({0, 5, 0}, {0, -1, 0}, 10, c.mask, hit);
        // Asserted, not just expected: an unexpected hit in a row whose name is null would
        // otherwise go on to compare a string with a null pointer.
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->node().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray runs straight down from 5, so the hit height is 5 minus the distance: 2.5 on the
        // wall's top, 0 on the road.
        EXPECT_NEAR(hit.point.y, 5 - c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
}

TEST(Raycast, SkipsTriggersIgnoredLayersAndWhatItStartsIn) {
    PhysicsScene s;
    s.road(0);
    s.box(s.node("Pad", {0, 1, 0}), {2, 0.2f, 2}, true);
    s.box(s.node("Marker", {0, 2, 0}, PhysicsLayers::IgnoreRaycast));
    s.box(s.node("Hull", {0, 4, 0}), {2, 2, 2}); // the ray starts inside it
    const Vec3 origin{0, 4, 0};
    const Vec3 down{0, -1, 0};
    RaycastHit hit;

    // Without a mask the ray ignores the Marker for its layer, the Pad for being a trigger and the
    // Hull because it starts inside, which leaves only the road.
    ASSERT_TRUE(s.physics().raycast(origin, down, 10, hit));
    EXPECT_EQ(hit.collider->node().name(), "Road") << "any-layer rays pass triggers and Ignore Raycast";

    // An explicit AllLayers also includes the Ignore Raycast layer, so the Marker stops the ray at
    // 2.5. The default call and an AllLayers mask are therefore not interchangeable.
    ASSERT_TRUE(s.physics().raycast(origin, down, 10, PhysicsLayers::AllLayers, hit));
    EXPECT_EQ(hit.collider->node().name(), "Marker");

    // The last argument lets triggers count, but the nearest hit still wins: the Marker's top at
    // 2.5 comes before the Pad's at 1.1.
    ASSERT_TRUE(s.physics().raycast(origin, down, 10, PhysicsLayers::AllLayers, hit, true));
    EXPECT_EQ(hit.collider->node().name(), "Marker");
    // Starting from 1.5, the height of the Marker's lower face, leaves the Pad as the first thing
    // below.
    ASSERT_TRUE(s.physics().raycast({0, 1.5f, 0}, down, 10, PhysicsLayers::AllLayers, hit, true));
    EXPECT_EQ(hit.collider->node().name(), "Pad");

    // The road is solid from below too, with the normal facing the ray; the direction need not be unit.
    ASSERT_TRUE(s.physics().raycast({5, -3, 5}, {0, 2, 0}, 10, maskOf(PhysicsLayers::Road), hit));
    // The direction has length 2, yet the distance is 3 in world units, not 1.5 multiples of the
    // direction.
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1, 1e-4f);

    EXPECT_FALSE(s.physics().raycast({5, 3, 5}, down, 2.9f, maskOf(PhysicsLayers::Road), hit)) << "out of reach";
}

// Rays remember which colliders their mask can reach; every change to that set must show at once.
TEST(Raycast, FollowsCollidersJoiningLeavingAndChangingLayers) {
    PhysicsScene s;
    Node& road = s.road(0).node();
    const std::uint32_t roads = maskOf(PhysicsLayers::Road);
    // Origin, direction and mask stay the same on each call, so a different answer can only come
    // from the scene or the trigger flag. A miss becomes a name of its own, which lets one
    // comparison cover both outcomes.
    auto firstHit = [&](bool hitTriggers = false) -> std::string {
        RaycastHit hit;
        if (!s.physics().raycast({0, 5, 0}, {0, -1, 0}, 10, roads, hit, hitTriggers)) return "nothing";
        return hit.collider->node().name();
    };
    EXPECT_EQ(firstHit(), "Road");
    road.setActive(false);
    EXPECT_EQ(firstHit(), "nothing") << "the only candidate leaving";
    road.setActive(true);
    EXPECT_EQ(firstHit(), "Road") << "and coming back";
    Node& ramp = s.node("Ramp", {0, 2, 0}, PhysicsLayers::Road);
    BoxCollider& rampBox = s.box(ramp);
    EXPECT_EQ(firstHit(), "Ramp") << "a collider joining";
    ramp.setLayer(PhysicsLayers::Wall);
    // The layer changes are followed by a step before the next cast, while the activation and
    // trigger changes in this test are checked without one.
    s.step();
    EXPECT_EQ(firstHit(), "Road") << "a collider leaving the mask's layers";
    ramp.setLayer(PhysicsLayers::Road);
    s.step();
    EXPECT_EQ(firstHit(), "Ramp") << "and coming back";
    rampBox.setTrigger(true);
    EXPECT_EQ(firstHit(), "Road") << "a collider turning into a trigger";
    EXPECT_EQ(firstHit(true), "Ramp") << "which rays that want triggers still hit";
    Node& ship = s.node("Ship", {0, 3.5f, 0}, PhysicsLayers::Ship);
    // Kinematic, so that it does not fall during the step and stays at 3.5, above the ramp.
    ship.addComponent<RigidBody>().setKinematic(true);
    s.box(ship);
    s.step();
    EXPECT_EQ(firstHit(), "Road") << "a body on other layers";
    // The child sits at the ship's own position, so its top at 4 is the nearest face. The body now
    // holds colliders on two layers, and only this one matches the mask.
    Node& keel = ship.addChild("Keel");
    keel.setLayer(PhysicsLayers::Road);
    s.box(keel);
    EXPECT_EQ(firstHit(), "Keel") << "a body taking the mask's layer through a new collider";
    // Switching off the parent must take the child's collider out too. The ramp is still a
    // trigger, so the road is next.
    ship.setActive(false);
    EXPECT_EQ(firstHit(), "Road") << "a body leaving";
}

TEST(Raycast, RefusesDegenerateRays) {
    PhysicsScene s;
    s.road(0);
    // Comparisons with not-a-number are false, so a plain range check such as "distance <= 0"
    // would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
    };
    // Each row spoils one value of a ray that would otherwise hit the road 1 below its origin.
    const Case cases[] = {
        {"zero direction", {0, 1, 0}, {0, 0, 0}, 10},
        {"zero distance", {0, 1, 0}, {0, -1, 0}, 0},
        {"negative distance", {0, 1, 0}, {0, -1, 0}, -5},
        {"not-a-number origin", {nan, 1, 0}, {0, -1, 0}, 10},
        {"not-a-number direction", {0, 1, 0}, {0, nan, 0}, 10},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_FALSE(s.physics().raycast(c.origin, c.direction, c.maxDistance, hit)) << c.name;
    }
    RaycastHit hit;
    EXPECT_TRUE(s.physics().raycast({0, 1, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(), hit))
        << "an endless ray is fine";
}

} // namespace
} // namespace hr::test
