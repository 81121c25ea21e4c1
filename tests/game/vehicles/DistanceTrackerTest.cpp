/*
 * Places a bare node along a closed route and checks how the distance tracker's progress follows
 * it over single steps, whole laps and driving backwards. The node has no body or Player, so it
 * stays exactly where a test puts it before each step.
 */
#include "ShipWorld.h"

#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hr::test {
namespace {

// A circle of 200 m radius through 32 waypoints.
struct RouteWorld {
    RouteWorld() {
        std::vector<Vec3> points;
        for (int i = 0; i < 32; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / 32;
            points.push_back({200 * std::sin(angle), 0, 200 * std::cos(angle)});
        }
        circuit = &world.scene.createRoot("Circuit").addComponent<WaypointCircuit>();
        circuit->setPoints(points);
        ship = &world.scene.createRoot("Ship");
        tracker = &ship->addComponent<DistanceTracker>();
        tracker->circuit = circuit;
    }

    ShipWorld world;
    WaypointCircuit* circuit;
    Node* ship;
    DistanceTracker* tracker;
};

TEST(DistanceTrackerTest, ProgressMovesByHalfTheGapTowardsTheShip) {
    struct Case {
        const char* name;
        float alongRoute; // metres from the progress point along the route direction
        float expectedChange;
    };
    // The progress closes half the gap in a step: 10 m ahead moves it from 100 to 105, 10 m behind
    // to 95. `progressDelta` still has the full length of 10.
    for (const Case& c : {Case{"10 m past the point", 10, 5}, Case{"10 m short of it", -10, -5}}) {
        RouteWorld w;
        w.tracker->progressDistance = 100;
        const RoutePoint point = w.circuit->getRoutePoint(100);
        w.ship->setPosition(point.position + point.direction * c.alongRoute);
        w.world.step();
        EXPECT_NEAR(w.tracker->progressDistance, 100 + c.expectedChange, 1e-3f) << c.name;
        EXPECT_NEAR(length(w.tracker->progressDelta), 10, 1e-3f) << c.name;
    }
}

TEST(DistanceTrackerTest, ProgressKeepsGrowingLapAfterLapAndDrivingBackLosesIt) {
    RouteWorld w;
    const float lap = w.circuit->length();
    float travelled = 0;
    for (; travelled < 2.1f * lap; travelled += 4) {
        w.ship->setPosition(w.circuit->getRoutePosition(travelled));
        w.world.step();
    }
    // The extra tenth of a lap, about 125 m, leaves room for the progress to trail the ship and
    // still pass two laps.
    EXPECT_GT(w.tracker->progressDistance, 2 * lap);
    // The loop leaves `travelled` one increment past the last position used, hence the - 4.
    // Halving the gap while the ship gains 4 m a frame settles at a lag of about 4 m, since (4 +
    // 4) / 2 = 4.
    EXPECT_NEAR(w.tracker->progressDistance, travelled - 4, 5) << "trails the ship by about one frame's travel";
    const Vec3 routeDirection = w.circuit->getRoutePoint(travelled).direction;
    EXPECT_GT(dot(w.tracker->tWay, routeDirection), 0.99f);

    for (int i = 0; i < 30; ++i) {
        travelled -= 4;
        w.ship->setPosition(w.circuit->getRoutePosition(travelled));
        w.world.step();
    }
    // Here `travelled` is lowered before it is used, so it is the ship's actual position, and the
    // progress now lies about 4 m ahead of it.
    EXPECT_NEAR(w.tracker->progressDistance, travelled + 4, 5) << "lost 120 m, now trailing the other way";
}

} // namespace
} // namespace hr::test
