/*
 * Checks contact hooks: who hears them, which way the normals point, when they end, and how layers
 * decide whether two colliders meet. TouchLog components record the hooks as text, and take()
 * empties that text between steps, so each expectation covers only the steps since the previous
 * call. The recorded Contact objects are not cleared by take(), which lets a test look at the
 * latest one afterwards.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

using Events = std::vector<std::string>;

/// A static wall and a ship whose child collider touches it; either may join the world first.
struct WallAndShip {
    // The order of joining can decide which collider comes first in a pair, and with it the raw
    // direction of the normal, so the test runs both orders and expects the same result.
    explicit WallAndShip(PhysicsScene& s, bool wallFirst) {
        if (wallFirst) addWall(s);
        ship = &s.node("Ship", {1, 0, 0}, PhysicsLayers::Ship); // the hull touches the wall
        body = &s.floatingBody(*ship);
        // The body's node and the child with the collider each get a log, because both are
        // expected to hear the touch.
        shipLog = &ship->addComponent<TouchLog>();
        Node& hull = ship->addChild("Hull");
        hullSphere = &s.sphere(hull, 0.5f);
        hullLog = &hull.addComponent<TouchLog>();
        if (!wallFirst) addWall(s);
    }

    void addWall(PhysicsScene& s) {
        Node& wall = s.node("Wall", {2, 0, 0}, PhysicsLayers::Wall);
        wallBox = &s.box(wall, {1, 4, 4}); // its face at x = 1.5
        wallLog = &wall.addComponent<TouchLog>();
    }

    // Non-owning pointers: the objects belong to the scene passed in, which has to outlive their
    // use here.
    Node* ship = nullptr;
    RigidBody* body = nullptr;
    SphereCollider* hullSphere = nullptr;
    BoxCollider* wallBox = nullptr;
    TouchLog* shipLog = nullptr;
    TouchLog* hullLog = nullptr;
    TouchLog* wallLog = nullptr;
};

TEST(Contact, NormalsPointFromTheOtherColliderIntoTheReceiver) {
    for (const bool wallFirst : {true, false}) {
        SCOPED_TRACE(wallFirst ? "wall registered first" : "ship registered first");
        PhysicsScene s;
        WallAndShip w(s, wallFirst);
        for (int i = 0; i < 3; ++i) {
            w.body->addForce({20, 0, 0}); // keeps pressing into the wall
            s.step();
            EXPECT_EQ(w.wallLog->take(), Events{"contact Hull"}) << "step " << i;
            EXPECT_EQ(w.hullLog->take(), Events{"contact Wall"});
            EXPECT_EQ(w.shipLog->take(), Events{"contact Wall"}) << "the body's node hears its child";
        }
        ASSERT_FALSE(w.wallLog->contacts.empty());
        ASSERT_FALSE(w.hullLog->contacts.empty());
        // These references point into the log's vector, which grows when later steps record
        // contacts. They must not be used after the next step.
        const Contact& seenByWall = w.wallLog->contacts.back();
        const Contact& seenByHull = w.hullLog->contacts.back();
        EXPECT_NEAR(seenByWall.normal.x, 1, 1e-3f) << "from the ship into the wall";
        EXPECT_NEAR(seenByHull.normal.x, -1, 1e-3f) << "from the wall into the ship";
        EXPECT_EQ(seenByWall.collider, w.hullSphere);
        EXPECT_EQ(seenByWall.thisCollider, w.wallBox);
        EXPECT_EQ(seenByWall.otherBody, w.body);
        EXPECT_EQ(seenByHull.collider, w.wallBox);
        // The wall has no RigidBody, so the other body is null from the hull's side.
        EXPECT_EQ(seenByHull.otherBody, nullptr);
        ASSERT_GE(seenByWall.pointCount, 1);
        EXPECT_NEAR(seenByWall.points[0].point.x, 1.5f, 0.02f);
        EXPECT_EQ(seenByWall.points[0].normal, seenByWall.normal);
        // Both sides describe one touch, so the relative velocity only changes sign.
        EXPECT_EQ(seenByHull.relativeVelocity, -seenByWall.relativeVelocity);

        // At 5 m/s one step moves the ship about 0.08 m, enough to part it from the wall.
        w.body->setVelocity({-5, 0, 0});
        s.step();
        EXPECT_EQ(w.wallLog->take(), Events{"contact Hull"}) << "touches are found where the step begins";
        s.step();
        EXPECT_EQ(w.wallLog->take(), Events{"ended Hull"});
        // This log was not emptied after the previous step, so it holds the last contact and the
        // end together.
        EXPECT_EQ(w.hullLog->take(), (Events{"contact Wall", "ended Wall"}));
        s.step();
        EXPECT_EQ(w.wallLog->take(), Events{}) << "ended once, then silence";
        ASSERT_FALSE(w.wallLog->contacts.empty());
        // The last recorded contact is the one from the ended hook, which carries no points
        // because nothing touches any more.
        EXPECT_EQ(w.wallLog->contacts.back().pointCount, 0);
    }
}

TEST(Contact, CollisionMatrixDecidesWhichLayersMeet) {
    struct Case {
        const char* name;
        int boxLayer;
        bool collides;
    };
    const Case cases[] = {
        {"default meets road", PhysicsLayers::Default, true},
        {"ships pass the road", PhysicsLayers::Ship, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        // Switches off one pair of layers only, so the Default box must still land on the road.
        s.physics().setLayersCollide(PhysicsLayers::Ship, PhysicsLayers::Road, false);
        s.road(0);
        Node& box = s.node("Box", {0, 1, 0}, c.boxLayer);
        box.addComponent<RigidBody>();
        s.box(box);
        auto& log = box.addComponent<TouchLog>();
        // One second of falling: the box starts with its underside 0.5 m above the road and either
        // lands or drops well past it.
        s.step(60);
        EXPECT_EQ(box.position().y > 0, c.collides);
        // A pair that is switched off must send no hooks either, not merely pass through.
        EXPECT_EQ(!log.events.empty(), c.collides);
    }
}

TEST(Contact, LayerChangesAndMatrixChangesTakeEffectAtTheNextStep) {
    PhysicsScene s;
    s.road(0);
    // The centre at 0.5 puts the 1 m box exactly on the road surface.
    Node& box = s.node("Box", {0, 0.5f, 0});
    box.addComponent<RigidBody>();
    s.box(box);
    // Settles the box first, so the changes below meet a pair that is already touching and not a
    // new one.
    s.step(30);
    ASSERT_NEAR(box.position().y, 0.5f, 0.02f);

    box.setLayer(PhysicsLayers::Ship);
    // Set while the box rests on the road, so the existing contact has to be given up for it to
    // fall.
    s.physics().setLayersCollide(PhysicsLayers::Ship, PhysicsLayers::Road, false);
    s.step(30);
    EXPECT_LT(box.position().y, -0.5f) << "it falls through once its layer no longer meets the road";
}

} // namespace
} // namespace hr::test
