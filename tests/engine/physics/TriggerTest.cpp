/*
 * Builds small scenes, moves nodes by hand, runs single physics steps and compares the trigger
 * events that listeners recorded with exact lists. Events pile up in a log until it is taken, and
 * taking empties it, so each check covers what came since the previous take and the order of
 * moves, steps and takes matters. An unexpected extra event fails a check just as a missing one
 * does. Beyond plain overlap, the tests cover child colliders under one body, scene changes made
 * inside a callback, and a stopped clock.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

using Events = std::vector<std::string>;

TEST(Trigger, EnterStayAndExitFollowTheExactOverlap) {
    PhysicsScene s;
    Node& pad = s.node("Pad");
    s.box(pad, {4, 1, 4}, true);
    auto& padLog = pad.addComponent<TouchLog>();
    Node& ship = s.node("Ship", {0, 10, 0});
    s.floatingBody(ship);
    s.sphere(ship, 1);
    auto& shipLog = ship.addComponent<TouchLog>();
    struct Case {
        const char* name;
        Vec3 position;
        const char* event; // heard by both sides; null: nothing
    };
    // The rows are one journey, not separate cases: the expected event depends on whether the row
    // before overlapped, so moving a row changes its neighbours' answers. The box reaches 2 m from
    // its centre and the sphere's radius is 1 m. At (2.9, 2.9) the corner is 0.9 m off on both
    // axes, about 1.27 m away, so there is no overlap. At 2.99 the sphere reaches 1 cm into the
    // side.
    const Case cases[] = {
        {"above", {0, 10, 0}, nullptr},
        {"in", {0, 0, 0}, "enter"},
        {"still in", {1, 0, 0}, "stay"},
        {"in again", {1, 0.5f, 1}, "stay"},
        {"out", {0, 10, 0}, "exit"},
        {"still out", {0, 10, 0}, nullptr},
        {"back in", {0, 0, 0}, "enter"},
        // The sphere's bounds overlap the box's corner, the sphere itself does not.
        {"bounds only", {2.9f, 0, 2.9f}, "exit"},
        {"bounds only again", {2.9f, 0, 2.9f}, nullptr},
        {"touching", {2.99f, 0, 0}, "enter"},
        // Five millimetres off counts as a touch between solids, but a trigger needs a true overlap.
        {"five millimetres off", {3.005f, 0, 0}, "exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship.setPosition(c.position);
        s.step();
        // Taken in the silent rows too, where an event that should not have come would otherwise
        // go unnoticed.
        EXPECT_EQ(padLog.take(), c.event ? Events{std::string(c.event) + " Ship"} : Events{});
        EXPECT_EQ(shipLog.take(), c.event ? Events{std::string(c.event) + " Pad"} : Events{});
    }
}

TEST(Trigger, TriggerMeetsTriggerWhenOneRidesOnABody) {
    PhysicsScene s;
    Node& ship = s.node("Ship");
    s.floatingBody(ship);
    auto& shipLog = ship.addComponent<TouchLog>();
    Node& magnet = ship.addChild("Magnet");
    s.sphere(magnet, 7.5f, true);
    auto& magnetLog = magnet.addComponent<TouchLog>();
    Node& coin = s.node("Coin", {10, 0, 0});
    s.sphere(coin, 3.5f, true);
    auto& coinLog = coin.addComponent<TouchLog>();
    // At 12 m it is also out of the magnet's reach of 7.5 + 3.5 = 11 m, so only the coin could
    // cause an event here.
    Node& other = s.node("Other", {12, 0, 0}); // overlaps the coin; two static triggers never meet
    s.sphere(other, 3.5f, true);
    auto& otherLog = other.addComponent<TouchLog>();

    s.step();
    EXPECT_EQ(coinLog.take(), Events{"enter Magnet"});
    EXPECT_EQ(magnetLog.take(), Events{"enter Coin"});
    EXPECT_EQ(shipLog.take(), Events{"enter Coin"}) << "the body's node hears its child collider";
    EXPECT_EQ(otherLog.take(), Events{});

    ship.setPosition({-1.5f, 0, 0}); // 11.5 m apart: 7.5 + 3.5 no longer reach
    s.step();
    EXPECT_EQ(coinLog.take(), Events{"exit Magnet"});
    EXPECT_EQ(magnetLog.take(), Events{"exit Coin"});
}

TEST(Trigger, EachColliderOfABodyEntersAndReportsItself) {
    PhysicsScene s;
    Node& pad = s.node("Pad");
    s.box(pad, {10, 1, 10}, true);
    auto& padLog = pad.addComponent<TouchLog>();
    Node& ship = s.node("Ship", {0, 20, 0});
    RigidBody& body = s.floatingBody(ship);
    auto& shipLog = ship.addComponent<TouchLog>();
    Node& hull = ship.addChild("Hull");
    hull.setLocalPosition({-1, 0, 0});
    BoxCollider& hullBox = s.box(hull);
    auto& hullLog = hull.addComponent<TouchLog>();
    Node& nose = ship.addChild("Nose");
    nose.setLocalPosition({1, 0, 0});
    // Only the nose gets this layer; the body's node, the hull and the pad stay on Default. The
    // ray checks below rely on that to show that the mask is matched against the collider's own
    // layer.
    nose.setLayer(PhysicsLayers::Ship);
    BoxCollider& noseBox = s.box(nose);
    auto& noseLog = nose.addComponent<TouchLog>();
    EXPECT_EQ(hullBox.attachedBody(), &body);
    EXPECT_EQ(noseBox.attachedBody(), &body);

    ship.setPosition({0, 0, 0});
    s.step();
    EXPECT_EQ(padLog.take(), (Events{"enter Hull", "enter Nose"}));
    // One entry for each child collider, as the body's node hears both touches separately.
    EXPECT_EQ(shipLog.take(), (Events{"enter Pad", "enter Pad"}));
    EXPECT_EQ(hullLog.take(), Events{"enter Pad"});
    EXPECT_EQ(noseLog.take(), Events{"enter Pad"});

    RaycastHit hit;
    // The pad's trigger box also lies under this ray with its top at the same 0.5 m, yet the nose
    // must be the answer.
    ASSERT_TRUE(s.physics().raycast({1, 5, 0}, {0, -1, 0}, 10, PhysicsLayers::AllLayers, hit));
    EXPECT_EQ(hit.collider, &noseBox);
    ASSERT_TRUE(s.physics().raycast({-1, 5, 0}, {0, -1, 0}, 10, PhysicsLayers::maskOf(PhysicsLayers::Default), hit));
    EXPECT_EQ(hit.collider, &hullBox);
    EXPECT_FALSE(s.physics().raycast({-1, 5, 0}, {0, -1, 0}, 10, PhysicsLayers::maskOf(PhysicsLayers::Ship), hit))
        << "the body holds a Ship-layer collider, but not where this ray passes";
}

/// Deactivates whatever enters, like a coin being picked up, and adds a listener to its own node.
class Picker : public Component {
public:
    void onTriggerEntered(Collider& other) override {
        other.node().setActive(false);
        // Added on the first enter only; the ship enters a second time later in the test, and the
        // same listener stays in use.
        if (!added) added = &node().addComponent<TouchLog>();
    }
    TouchLog* added = nullptr;
};

TEST(Trigger, CallbacksMayChangeTheSceneAndLeavingEndsTheTouch) {
    PhysicsScene s;
    Node& pad = s.node("Pad");
    s.box(pad, {4, 1, 4}, true);
    // Added before the log, so the ship is already inactive when the log's turn comes, and the log
    // must still hear the enter.
    auto& picker = pad.addComponent<Picker>();
    auto& padLog = pad.addComponent<TouchLog>();
    Node& ship = s.node("Ship");
    s.floatingBody(ship);
    s.sphere(ship, 1);
    auto& shipLog = ship.addComponent<TouchLog>();

    s.step();
    EXPECT_FALSE(ship.activeSelf());
    EXPECT_EQ(padLog.take(), Events{"enter Ship"});
    EXPECT_EQ(shipLog.take(), Events{}) << "its node went inactive before its turn";
    ASSERT_NE(picker.added, nullptr);
    // Emptied without a check: whether a listener added during an event hears that same event is
    // left open. The next check then sees only the later exit.
    picker.added->take();

    s.step();
    EXPECT_EQ(padLog.take(), Events{"exit Ship"}) << "deactivation ends the touch";
    EXPECT_EQ(picker.added->take(), Events{"exit Ship"}) << "a listener added in a callback hears later events";
    EXPECT_EQ(shipLog.take(), Events{});

    // The picker deactivates the ship again on this enter. Earlier that led to an exit one step
    // later; this time the ship is destroyed by then, and no exit may come.
    ship.setActive(true);
    ship.destroy(); // at the end of this frame, after the step that re-enters
    s.step();
    EXPECT_EQ(padLog.take(), Events{"enter Ship"});
    s.step();
    EXPECT_EQ(padLog.take(), Events{}) << "a destroyed collider sends nothing";
}

/// Writes what it hears into a journal that outlives it.
class Witness : public Component {
public:
    Witness(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void onTriggerEntered(Collider&) override { journal_.push_back(name_ + " enter"); }
    void onTriggerStayed(Collider&) override { journal_.push_back(name_ + " stay"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(Trigger, ADestroyedListenerHearsNoMoreAndTheOthersGoOn) {
    PhysicsScene s;
    Node& pad = s.node("Pad");
    s.box(pad, {4, 1, 4}, true);
    // Shared by both listeners, so it also pins their order: the one added first is called first.
    Events journal;
    auto& first = pad.addComponent<Witness>(journal, "first");
    pad.addComponent<Witness>(journal, "second");
    Node& ship = s.node("Ship");
    s.floatingBody(ship);
    s.sphere(ship, 1);
    s.step();
    EXPECT_EQ(journal, (Events{"first enter", "second enter"}));
    first.destroy(); // gone at the end of this frame
    s.step();
    s.step();
    // The first listener still hears the second step, since its destruction waits for the end of
    // that frame; the third step reaches only the second listener.
    EXPECT_EQ(journal, (Events{"first enter", "second enter", "first stay", "second stay", "second stay"}));
}

TEST(Trigger, NothingHappensWhileTimeStandsStill) {
    PhysicsScene s;
    Node& pad = s.node("Pad");
    s.box(pad, {4, 1, 4}, true);
    auto& padLog = pad.addComponent<TouchLog>();
    s.road(-1);
    // The box spans -1 to 0 m in height, so it starts resting on the road while reaching half a
    // metre into the pad, which begins at -0.5 m.
    Node& box = s.node("Box", {0, -0.5f, 0});
    box.addComponent<RigidBody>();
    s.box(box);
    auto& boxLog = box.addComponent<TouchLog>();
    // Gets the enter events and any settling under gravity out of the way before the logs are
    // emptied and the position is noted.
    s.step(10);
    padLog.take();
    boxLog.take();
    const Vec3 resting = box.position();

    s.engine.time().setTimeScale(0);
    s.step(5);
    EXPECT_EQ(padLog.take(), Events{});
    EXPECT_EQ(boxLog.take(), Events{});
    EXPECT_EQ(box.position(), resting);

    s.engine.time().setTimeScale(1);
    s.step();
    // A stay rather than a new enter: the touch outlives the pause.
    EXPECT_EQ(padLog.take(), Events{"stay Box"});
    EXPECT_EQ(boxLog.take(), (Events{"stay Pad", "contact Road"}));
}

} // namespace
} // namespace hr::test
