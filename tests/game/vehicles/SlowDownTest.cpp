/*
 * Checks what SlowDown does to a ship scraping along a wall, for both RaceShip and AiShip and
 * through the IShip interface they share. A row picks the ship type, the bounce switch and the
 * speed towards the wall. The thrust is compared straight after the call, velocity and rotation
 * after one further step.
 */
#include "ShipWorld.h"

#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

struct ScrapeCase {
    const char* name;
    bool aiShip;
    bool bounce;
    float speedX;          // towards the wall at +x when positive
    float expectedSpeedX;  // after the step
    bool turnsAway;
};

class SlowDownTest : public ::testing::TestWithParam<ScrapeCase> {};

// No road, so no hover move competes with the wall's rotation request.
TEST_P(SlowDownTest, PullsThrustToHalfCruiseAndBouncesWhenAsked) {
    const ScrapeCase& c = GetParam();
    ShipWorld world;
    Ship ship = world.ship(c.aiShip ? ShipKit{.raceShip = false, .aiShip = true} : ShipKit{});
    IShip& flight = c.aiShip ? static_cast<IShip&>(*ship.aiShip) : *ship.raceShip;
    // The thrust force is read through a pointer to the concrete ship's own field, so one test
    // body serves both types.
    float* thrustForce = c.aiShip ? &ship.aiShip->thrustForce : &ship.raceShip->thrustForce;
    if (ship.raceShip) {
        ship.raceShip->inRace = false;
        ship.raceShip->bounceFromWall = c.bounce;
    } else {
        ship.aiShip->bounceFromWall = c.bounce;
    }
    // The start-up step comes first. Velocity and thrust are set after it, so the ship enters
    // SlowDown with exactly these values.
    world.step();
    ship.rb->setVelocity({c.speedX, 0, 0});
    *thrustForce = 8000;

    flight.SlowDown({1, 0, 0});
    // The call itself takes 400 off the 8000, before any step has run and whether or not bounce is
    // on.
    EXPECT_FLOAT_EQ(*thrustForce, 7600) << c.name;
    world.step();
    EXPECT_NEAR(ship.rb->velocity().x, c.expectedSpeedX, 1e-3f) << c.name;
    const float turned = angleBetween(Quat::identity(), ship.node->rotation());
    if (c.turnsAway) {
        // The ship faces +z and the way out is -x, a quarter turn, so 1 % of it is 0.9 degrees.
        // The sign of forward().x then shows that it turned to the correct side.
        EXPECT_NEAR(turned, 0.9f, 0.05f) << c.name << ": 1 % of the way to facing away from the wall";
        EXPECT_LT(ship.node->forward().x, 0) << c.name;
    } else {
        EXPECT_NEAR(turned, 0, 1e-3f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, SlowDownTest,
    ::testing::Values(ScrapeCase{"flight model without bounce", false, false, 10, 10, false},
                      ScrapeCase{"flight model into the wall", false, true, 10, 5, true},
                      ScrapeCase{"flight model moving away", false, true, -10, -15, false},
                      ScrapeCase{"opponent by default", true, false, 10, 10, false},
                      ScrapeCase{"opponent with bounce", true, true, 10, 5, true}));

} // namespace
} // namespace hr::test
