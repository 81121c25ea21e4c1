/*
 * Flies the player's ship for ten seconds around a circular route and checks its speed, progress
 * and distance from the circle. The progress tracker and the AiShip share one waypoint node, which
 * is how the route reaches the steering. Each case switches the possible sources of thrust on or
 * off, and the expected speed scales with how many of them push.
 */
#include "ShipWorld.h"

#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hr::test {
namespace {

constexpr float Radius = 150;
// Set on the ship's body and also used in CruiseSpeed, so the expected speed follows when this
// value changes.
constexpr float Drag = 2.3f;
// Where cruising thrust and drag balance: F / (m d) × (1 + d Δt) with the engine's drag rule.
constexpr float CruiseSpeed = 8000 / (ShipMass * Drag) * (1 + Drag * Step);

struct AutopilotCase {
    const char* name;
    bool finished;      // after the finish line, else during the race with G pressed
    // Copied to RaceShip. In the race it adds one cruising thrust; after the finish it adds none,
    // as the second case shows.
    bool autoSpeed;
    bool aiShipInRace;  // the ship's own AiShip
    float thrusts; // cruising thrusts pushing the ship: 0, 1 or 2
};

class AutopilotTest : public ::testing::TestWithParam<AutopilotCase> {};

// The player's ship on a circular route: which template values let the autopilot fly it.
TEST_P(AutopilotTest, FliesThePlayersShipAlongTheRoute) {
    const AutopilotCase& c = GetParam();
    ShipWorld world;
    world.road(600);
    std::vector<Vec3> points;
    for (int i = 0; i < 24; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / 24;
        // Point 0 is (0, 0, 150) and point 6 is (150, 0, 0), so the route leaves its first point
        // towards +x. The ship starts above that point with heading 90, already facing along the
        // route.
        points.push_back({Radius * std::sin(angle), 0, Radius * std::cos(angle)});
    }
    auto& circuit = world.scene.createRoot("Circuit").addComponent<WaypointCircuit>();
    circuit.setPoints(points);
    Node& wayPoint = world.scene.createRoot("WayPoint");
    world.gamePlayManager(!c.finished);

    Ship ship = world.ship({.player = true, .aiShip = true}, {0, 4, Radius}, fromHeading(90));
    ship.rb->setDrag(Drag);
    ship.raceShip->autoSpeed = c.autoSpeed;
    ship.aiShip->inRace = c.aiShipInRace;
    ship.aiShip->wayPoint = wayPoint;
    ship.player->_wayPointProgressTracker->circuit = circuit;
    ship.player->_wayPointProgressTracker->target = wayPoint;
    ship.player->_distanceTracker->circuit = circuit;
    ship.player->ControllsState(!c.finished);
    ship.player->autopilotState = true;
    ship.player->raceEnded = c.finished;

    float worstOffRoute = 0;
    for (int frame = 0; frame < 600; ++frame) {
        world.step();
        const Vec3 p = ship.node->position();
        // Measured in the ground plane, so hover height does not count as being off the route.
        worstOffRoute = std::max(worstOffRoute, std::fabs(std::hypot(p.x, p.z) - Radius));
    }
    const float progress = ship.player->_distanceTracker->progressDistance;
    // The margin is 5% of the expected speed, but of one CruiseSpeed when no thrust is expected;
    // without the max it would be zero and the slightest drift would fail.
    EXPECT_NEAR(length(ship.rb->velocity()), c.thrusts * CruiseSpeed, 0.05f * std::max(1.0f, c.thrusts) * CruiseSpeed) << c.name;
    if (c.thrusts > 0) {
        EXPECT_GT(progress, 150 * c.thrusts) << c.name;
        EXPECT_LT(worstOffRoute, 4 * c.thrusts) << c.name;
    } else {
        EXPECT_LT(progress, 10) << c.name;
    }
}

// The thrusts add up: in the race, automatic thrust and a racing AiShip give one each, so both
// together give 2. After the finish the AiShip alone decides between 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    TemplateValues, AutopilotTest,
    ::testing::Values(AutopilotCase{"after the finish with the AiShip racing", true, true, true, 1},
                      AutopilotCase{"after the finish without it", true, true, false, 0},
                      AutopilotCase{"in the race, manual thrust, AiShip racing", false, false, true, 1},
                      AutopilotCase{"in the race, manual thrust, AiShip idle", false, false, false, 0},
                      AutopilotCase{"in the race, automatic thrust, AiShip idle", false, true, false, 1},
                      AutopilotCase{"in the race, automatic thrust, AiShip racing", false, true, true, 2}));

} // namespace
} // namespace hr::test
