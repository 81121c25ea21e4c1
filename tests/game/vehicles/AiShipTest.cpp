/*
 * Flies single ships by their AiShip and checks steering, hover, turbo, banking and thrust after
 * counted frames. The tests write the component's fields between steps and read them back after
 * the next one, so the order of writes and steps is part of each test. Turbo is checked with both
 * the opponent's and the player's tag, because the expected result differs.
 */
#include "ShipWorld.h"

#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

constexpr ShipKit Opponent{.raceShip = false, .aiShip = true, .tag = Tags::opponent};

TEST(AiShipTest, TurnsTowardsItsTargetAndEasesToHoverHeightOverTheRoadOnly) {
    for (const bool overRoad : {true, false}) {
        ShipWorld world;
        if (overRoad) world.road();
        Node& target = world.scene.createRoot("WayPoint");
        // Seen from the ship at x = 0, z = 0 this point lies at heading 45, the value expected
        // over the road after 41 steps. Away from the road the ship has to keep heading 0.
        target.setPosition({50, 0, 50});
        Ship ship = world.ship(Opponent, {0, 6, 0});
        ship.aiShip->wayPoint = target;
        world.step();
        // One step takes the ship from 6 to 5, half of the 2 m that separate it from a hover
        // height of 4.
        if (overRoad) EXPECT_NEAR(ship.node->position().y, 5, 1e-3f) << "halfway to hover height";
        else EXPECT_NEAR(ship.rb->velocity().y, -2000 / ShipMass * Step, 1e-3f) << "airborne pull";

        world.step(40);
        EXPECT_NEAR(heading(ship.node->rotation()), overRoad ? 45.0f : 0.0f, 1) << "over road " << overRoad;
    }
}

TEST(AiShipTest, InstanceIdsCountEveryShipCreated) {
    ShipWorld world;
    Ship first = world.ship(Opponent);
    Ship second = world.ship(Opponent);
    // Not compared with exactly 1, because the counter is static and may already include ships
    // that other tests created in the same process.
    EXPECT_GE(first.aiShip->myInstanceId, 1);
    EXPECT_EQ(second.aiShip->myInstanceId, first.aiShip->myInstanceId + 1);
    EXPECT_EQ(AiShip::totalInstances, second.aiShip->myInstanceId);
}

TEST(AiShipTest, OpponentTurboRaisesTheTargetThrustFastApproachLastsOneFrameAndRestartsOnRefire) {
    ShipWorld world;
    world.road();
    Ship ship = world.ship(Opponent);
    AiShip& ai = *ship.aiShip;
    ai.inRace = true;
    world.step();
    // Switched off by hand so that the check after Turbo_On shows the flame being lit and not one
    // that was already burning.
    ship.afterBurner->node().setActive(false);

    ai.Turbo_On();
    EXPECT_EQ(ai.thrust, ai.turboThrust);
    EXPECT_EQ(ai.accel, ai.turboAcceleration);
    EXPECT_TRUE(ship.afterBurner->node().activeSelf());
    world.step();
    EXPECT_EQ(ai.accel, ai.acceleration) << "the frame step restores the normal factor";
    EXPECT_EQ(ai.thrust, ai.turboThrust);

    // With the step above this makes 90 frames, or 1.5 s, since the first firing. At 144 more
    // frames 3.9 s have passed since then, yet the turbo still runs, so the second firing
    // restarted the time. It ends between 2.4 s and 2.6 s after that firing.
    world.step(89);
    ai.Turbo_On();
    world.step(144);
    EXPECT_EQ(ai.thrust, ai.turboThrust) << "2.4 s after the second firing";
    world.step(12);
    EXPECT_EQ(ai.thrust, ai.normalThrust);
    EXPECT_FALSE(ship.afterBurner->node().activeSelf());
}

TEST(AiShipTest, PlayerShipOnAutopilotKeepsCruisingThrustAndLeavesItsAfterburnerAlone) {
    ShipWorld world;
    world.road();
    Ship ship = world.ship({.raceShip = false, .aiShip = true, .tag = Tags::player});
    world.step();
    const bool flameBefore = ship.afterBurner->node().activeSelf();
    ship.aiShip->Turbo_On();
    world.step();
    EXPECT_EQ(ship.aiShip->thrust, ship.aiShip->normalThrust);
    EXPECT_EQ(ship.afterBurner->node().activeSelf(), flameBefore);

    ship.aiShip->working = false;
    world.step();
    EXPECT_EQ(ship.aiShip->thrust, 0) << "not driving itself";
}

TEST(AiShipTest, BanksFromTheHeadingChangeOfTheLastStep) {
    struct Case {
        const char* name;
        float previousHeading, heading, startTilt, expectedTilt;
    };
    // The change is taken without wrapping: from 359 to 1 it is -358, which counts as a left turn
    // and tilts by +0.03. A change of 0.2 is below the threshold, so the tilt falls from 0.1 to
    // 0.08.
    for (const Case& c : {Case{"turning right", 10, 11, 0, -0.03f}, Case{"turning left", 11, 10, 0, 0.03f},
                          Case{"crossing 360 reads as a left turn", 359, 1, 0, 0.03f},
                          Case{"below 0.3 degrees levels out", 10, 10.2f, 0.1f, 0.08f}}) {
        ShipWorld world;
        Ship ship = world.ship(Opponent);
        AiShip& ai = *ship.aiShip;
        ai.inRace = true;
        world.step();
        // Written after the first step, because each step stores the current heading in `tiltVec`
        // and would replace the previous heading set here.
        ai.tilt = c.startTilt;
        ai.tiltVec = c.previousHeading;
        ship.node->setRotation(fromHeading(c.heading));
        world.step();
        EXPECT_NEAR(ai.tilt, c.expectedTilt, 1e-4f) << c.name;
        EXPECT_NEAR(ai.tiltVec, c.heading, 1e-3f) << c.name;
        // A positive product means both have the same sign; it works as a check because no case
        // expects a tilt of zero.
        EXPECT_GT(ship.body->localRotation().z * c.expectedTilt, 0) << c.name << ": the body follows the bank";
    }
}

TEST(AiShipTest, PushesAlongTheVisibleBodyTowardsItsTargetThrust) {
    ShipWorld world;
    world.road();
    Ship ship = world.ship(Opponent);
    AiShip& ai = *ship.aiShip;
    world.step();
    EXPECT_EQ(ai.thrustForce, 0) << "no thrust before the level begins";
    ai.inRace = true;
    world.step();
    EXPECT_NEAR(ai.thrustForce, 80, 1e-3f);
    // The force of 80 acts within the same step that computed it, giving 80 / ShipMass for one
    // Step along z, the way the ship faces.
    EXPECT_NEAR(ship.rb->velocity().z, 80 / ShipMass * Step, 1e-4f);
}

} // namespace
} // namespace hr::test
