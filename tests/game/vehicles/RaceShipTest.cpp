/*
 * Checks the driven flight model of RaceShip: keyboard reading, steering and banking, thrust,
 * turbo, hover height, and the sound and afterburner that follow the thrust. A frame runs its
 * physics step before its frame step, so a key set now reaches the thrust one step later. Tests of
 * one force or value switch inRace off or overwrite the field just before the step, so other parts
 * of the model do not disturb the number.
 */
#include "ShipWorld.h"

#include "engine/math/MathUtil.h"
#include "game/controls/ControllerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hr::test {
namespace {

struct KeyCase {
    std::vector<const char*> keys;
    bool working;
    float h;
    bool turning;
    float v;
    bool accelerating;
};

class KeyboardTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardTest, ATestedBeforeDAndWBeforeS) {
    const KeyCase& c = GetParam();
    ShipWorld world;
    world.road();
    Ship ship = world.ship();
    ship.raceShip->working = c.working;
    world.setKeys(c.keys);
    world.step();
    EXPECT_EQ(ship.raceShip->h, c.h);
    EXPECT_EQ(ship.raceShip->turning, c.turning);
    EXPECT_EQ(ship.raceShip->v, c.v);
    EXPECT_EQ(ship.raceShip->accelerating, c.accelerating);
}

// A and W win when both keys of a pair are held. S gives v = -1 but does not count as
// accelerating, and with working off the keys change none of the four values.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardTest,
                         ::testing::Values(KeyCase{{"A", "D"}, true, -1, true, 0, false},
                                           KeyCase{{"D"}, true, 1, true, 0, false},
                                           KeyCase{{}, true, 0, false, 0, false},
                                           KeyCase{{"W", "S"}, true, 0, false, 1, true},
                                           KeyCase{{"S"}, true, 0, false, -1, false},
                                           KeyCase{{"A", "W"}, false, 0, false, 0, false}));

// Steering commands are taken only while a manager is present and the driver has control.
struct SteeringWorld {
    SteeringWorld() {
        world.road();
        world.gamePlayManager(true);
        ship = world.ship();
        // Keeps the keyboard out of it: a read that finds no key pressed gives h = 0 and would
        // replace the value a test has written.
        ship.raceShip->pcControls = false;
        ship.raceShip->working = true;
        ship.raceShip->controlls = true;
    }
    ShipWorld world;
    Ship ship;
};

TEST(RaceShipTest, FullRightSteeringBanksTheBody22Point6DegreesAndZeroSteeringLevelsItAtOnce) {
    SteeringWorld s;
    s.ship.raceShip->h = 1;
    s.world.step();
    const Quat bank = s.ship.body->localRotation();
    // The angle has a size but no direction. The next two checks supply it: a right vector that
    // points down gives the side, and an unmoved forward vector rules out pitch and yaw.
    EXPECT_NEAR(angleBetween(Quat::identity(), bank), 22.62f, 0.01f);
    EXPECT_LT((bank * Vec3::right()).y, 0) << "a pure roll, the right side dipping";
    EXPECT_NEAR(dot(bank * Vec3::forward(), Vec3::forward()), 1, 1e-6f);

    s.ship.raceShip->h = 0;
    s.world.step();
    EXPECT_NEAR(angleBetween(Quat::identity(), s.ship.body->localRotation()), 0, 1e-3f);
}

TEST(RaceShipTest, SmoothFactorAboveOneTakesTheSteeringAtOnceAndBelowOneSmoothsIt) {
    // Starting from 0, a factor of 0.5 covers half the way to h = 1 in one step. A factor of 10
    // must stop at 1 instead of overshooting.
    for (const auto& [factor, expected] : {std::pair{10.0f, 1.0f}, std::pair{0.5f, 0.5f}}) {
        SteeringWorld s;
        s.ship.raceShip->smoothFactor = factor;
        s.ship.raceShip->h = 1;
        s.world.step();
        EXPECT_FLOAT_EQ(s.ship.raceShip->horizontalInput, expected) << "factor " << factor;
    }
}

struct ThrustCase {
    const char* name;
    bool autoSpeed;
    bool controlls;
    enum Manager { None, NotBegun, Begun } manager;
    std::vector<const char*> keys;
    float expected; // thrust force after one step from 1000
};

class ThrustTest : public ::testing::TestWithParam<ThrustCase> {};

TEST_P(ThrustTest, OneStepFrom1000) {
    const ThrustCase& c = GetParam();
    ShipWorld world;
    world.road();
    if (c.manager != ThrustCase::None) world.gamePlayManager(c.manager == ThrustCase::Begun);
    Ship ship = world.ship();
    RaceShip& raceShip = *ship.raceShip;
    raceShip.working = true;
    raceShip.autoSpeed = c.autoSpeed;
    raceShip.controlls = c.controlls;
    world.setKeys(c.keys);
    world.step(); // the frame step reads the keys after this frame's physics step
    // Set after the first step, which has already changed the thrust. The second step then applies
    // the keys read in the first to exactly 1000.
    raceShip.thrustForce = 1000;
    world.step();
    EXPECT_NEAR(raceShip.thrustForce, c.expected, 1e-2f) << c.name;
}

// One step adds 70 for throttle and takes off 75 for braking or 10 for coasting. Automatic mode
// needs no key for throttle, yet S still overrides it. Without control the thrust decays as in
// coasting, even with W held, while an automatic ship before the start keeps its 1000.
INSTANTIATE_TEST_SUITE_P(
    Rules, ThrustTest,
    ::testing::Values(ThrustCase{"manual throttle", false, true, ThrustCase::Begun, {"W"}, 1070},
                      ThrustCase{"manual brake", false, true, ThrustCase::Begun, {"S"}, 925},
                      ThrustCase{"manual coasting", false, true, ThrustCase::Begun, {}, 990},
                      ThrustCase{"no manager takes no commands", false, true, ThrustCase::None, {"W"}, 990},
                      ThrustCase{"automatic", true, true, ThrustCase::Begun, {}, 1070},
                      ThrustCase{"automatic brake", true, true, ThrustCase::Begun, {"S"}, 925},
                      ThrustCase{"automatic before the start is frozen", true, true, ThrustCase::NotBegun, {}, 1000},
                      ThrustCase{"automatic without control decays", true, false, ThrustCase::Begun, {"W"}, 990}));

TEST(RaceShipTest, ThrustFollowsTheHeadingWithTheDriftLag) {
    ShipWorld world;
    world.road();
    Ship ship = world.ship();
    ship.raceShip->drift = 0.3f;
    // Two seconds along +z let smoothVector settle before the turn. Heading 90 is +x, so one step
    // later z still outweighs x, and another second brings x close to 1.
    world.step(120);
    EXPECT_NEAR(ship.raceShip->smoothVector.z, 1, 1e-3f);

    ship.node->setRotation(fromHeading(90));
    world.step();
    EXPECT_GT(ship.raceShip->smoothVector.z, ship.raceShip->smoothVector.x) << "still pushing along the old heading";
    world.step(60);
    EXPECT_NEAR(ship.raceShip->smoothVector.x, 1, 0.02f);
}

TEST(RaceShipTest, SecondTurboRestartsTheFullDuration) {
    ShipWorld world;
    world.road();
    auto& controls = world.scene.createRoot("ControllerManager").addComponent<ControllerManager>();
    Ship ship = world.ship({.player = true});
    RaceShip& raceShip = *ship.raceShip;
    world.step();
    EXPECT_FALSE(ship.afterBurner->node().activeSelf()) << "afterburners start switched off";

    raceShip.Turbo_On();
    EXPECT_TRUE(controls.ActivateTurboEffect) << "the camera effects are asked for";
    EXPECT_EQ(raceShip.thrustForce, raceShip.turboThrust);
    EXPECT_EQ(raceShip.thrust, raceShip.turboThrust);
    world.step(90);
    EXPECT_TRUE(ship.player->assist);
    // The thrust has to have sagged by now, otherwise the second firing could not be seen to raise
    // it again.
    EXPECT_LT(raceShip.thrustForce, raceShip.turboThrust);

    // The first firing was due to end 1 s from here, so its pending end must not stop the turbo
    // that starts now.
    raceShip.Turbo_On();
    EXPECT_EQ(raceShip.thrustForce, raceShip.turboThrust);
    world.step(144); // 3.9 s after the first firing, 2.4 s after the second
    EXPECT_TRUE(raceShip.turboIsActive);
    EXPECT_TRUE(ship.afterBurner->node().activeSelf());

    // 156 frames are 2.6 s after the second firing, just past its 2.5 s.
    world.step(12);
    EXPECT_FALSE(raceShip.turboIsActive);
    EXPECT_EQ(raceShip.thrust, static_cast<float>(raceShip.normalThrust));
    EXPECT_FALSE(ship.afterBurner->node().activeSelf());
}

TEST(RaceShipTest, AirborneShipIsPulledDownAndSnapsToHoverHeightWhenTheProbeFindsTheRoad) {
    ShipWorld world;
    world.road();
    Ship ship = world.ship({}, {0, 12, 0});
    ship.raceShip->inRace = false;
    world.step();
    // One step of a 5000 N downward pull from rest: force / mass × time.
    EXPECT_NEAR(ship.rb->velocity().y, -5000 / ShipMass * Step, 1e-3f);

    // Counts the step already taken. The cap of 600 steps, or 10 s, ends the loop if the ship
    // never comes down.
    int steps = 1;
    while (ship.node->position().y > ship.raceShip->maximumHeight && steps++ < 600) world.step();
    world.step();
    const float fall = ship.rb->velocity().y * Step; // the kept velocity still acts after the move
    EXPECT_LT(fall, 0);
    EXPECT_NEAR(ship.node->position().y, ship.raceShip->hoverHeight + fall, 1e-3f);
}

TEST(RaceShipTest, HoverCorrectsTheHeightFullyWithBodyMovesAndBy60PercentWhenPlacedDirectly) {
    // The ship starts 3 m above its hover height of 4. A body move closes the whole gap, while
    // direct placement closes 60% of it: 7 - 0.6 × 3 = 5.2.
    for (const auto& [bodyMoves, expected] : {std::pair{true, 4.0f}, std::pair{false, 5.2f}}) {
        ShipWorld world;
        world.road();
        Ship ship = world.ship({}, {0, 7, 0});
        ship.raceShip->inRace = false;
        ship.raceShip->rigidBodyHover = bodyMoves;
        world.step();
        EXPECT_NEAR(ship.node->position().y, expected, 1e-3f) << "body moves " << bodyMoves;
    }
}

TEST(RaceShipTest, EngineSoundAndAfterburnerSpeedFollowTheThrustLoad) {
    struct Load {
        float thrustForce, volume, pitch, particleSpeed;
    };
    // All three outputs are linear in thrustForce / 10400. At 5200 the load is 0.5, giving volume
    // 0.1 + 0.5 × 0.5 = 0.35, pitch 0.3 + 0.5 × 0.5 = 0.55 and particle speed 4 + 0.5 × 12 = 10.
    for (const Load& load : {Load{0, 0.1f, 0.3f, 4}, Load{5200, 0.35f, 0.55f, 10}, Load{10400, 0.6f, 0.8f, 16}}) {
        ShipWorld world;
        Ship ship = world.ship();
        // Out of the race the thrust force stays as set below, so the outputs belong to exactly
        // that load.
        ship.raceShip->inRace = false;
        ship.raceShip->working = true;
        ship.raceShip->thrustForce = load.thrustForce;
        world.step();
        const AudioSource* engineAudio = ship.raceShip->engineAudio.get();
        ASSERT_NE(engineAudio, nullptr);
        EXPECT_NEAR(engineAudio->volume, load.volume, 1e-5f) << load.thrustForce;
        EXPECT_NEAR(engineAudio->pitch, load.pitch, 1e-5f) << load.thrustForce;
        EXPECT_NEAR(ship.afterBurner->startSpeed, load.particleSpeed, 1e-4f) << load.thrustForce;
    }
}

} // namespace
} // namespace hr::test
