/*
 * Checks WaypointCircuit's mapping between distance and position on a closed route, and
 * ProgressTracker, which follows a ship along it. Most tests use a ring of 16 waypoints with
 * radius 100, whose length, directions and inside are known from geometry; two replace its points
 * to try uneven spacing and too few waypoints. The tracker tests place the ship by asking the
 * circuit for a position, so the expected progress is the distance they asked for.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/route/ProgressTracker.h"
#include "engine/route/WaypointCircuit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hr {
namespace {

constexpr float kRadius = 100;

std::vector<Vec3> ringPoints(int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        // The angle runs from +z towards +x: with 16 points, the first is (0, 0, 100) and the
        // fifth, a quarter turn on, is (100, 0, 0).
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({kRadius * std::sin(angle), 0, kRadius * std::cos(angle)});
    }
    return points;
}

// The engine's scene owns the circuit, so both pointers hold only while `engine` lives. The
// constructor's body runs once all members exist, which is why `engine` can be used there.
struct RouteTest : ::testing::Test {
    RouteTest() {
        scene = &engine.scenes().createEmpty("Route");
        circuit = &scene->createRoot("Circuit").addComponent<WaypointCircuit>();
        circuit->setPoints(ringPoints(16));
    }
    Engine engine;
    Scene* scene;
    WaypointCircuit* circuit;
};

TEST_F(RouteTest, RingRouteHasItsCircumferenceAndWrapsDistances) {
    // The circumference is about 628.3 and the tolerance about 1.26. Straight lines between the 16
    // points would add up to only 624.3 and fail, so the route has to curve through them.
    EXPECT_NEAR(circuit->length(), 2 * kPi * kRadius, 2 * kPi * kRadius * 0.002);
    const float routeLength = circuit->length();
    struct Case {
        float distance;
        float equivalent;
    };
    // One distance past the end, one before the start and one several laps on; each must land on
    // the same spot as its equivalent within the first lap.
    for (const Case c : {Case{routeLength + 10, 10}, Case{-10, routeLength - 10}, Case{3 * routeLength + 1, 1}}) {
        const Vec3 a = circuit->getRoutePosition(c.distance), b = circuit->getRoutePosition(c.equivalent);
        EXPECT_NEAR(distance(a, b), 0, 1e-2) << c.distance;
    }
    // Every route point lies on the ring and points along it, clockwise seen from above.
    for (float d = 0; d < routeLength; d += 37) {
        const RoutePoint p = circuit->getRoutePoint(d);
        EXPECT_NEAR(length(p.position), kRadius, 0.2f) << d;
        EXPECT_NEAR(length(p.direction), 1, 1e-4) << d;
        EXPECT_NEAR(dot(p.direction, normalized(p.position)), 0, 0.02f) << d;
        // At (0, 0, 100), heading (1, 0, 0), the y of the cross product is 100 * 1, so a positive
        // sign means clockwise.
        EXPECT_GT(cross(p.position, p.direction).y, 0) << d;
    }
}

TEST_F(RouteTest, DistancesAlongTheRouteAreArcLengths) {
    const Vec3 start = circuit->getRoutePosition(0);
    const Vec3 quarter = circuit->getRoutePosition(circuit->length() / 4);
    EXPECT_NEAR(start.z, kRadius, 0.1f);
    EXPECT_NEAR(quarter.x, kRadius, 0.5f) << "a quarter of the way round is 90 degrees on";
    EXPECT_NEAR(circuit->nearestDistance(quarter), circuit->length() / 4, 0.1f);
}

// Points a few centimetres apart next to 60 m gaps: distance lookups must stay exact where the
// samples along the route are far from evenly spread.
TEST_F(RouteTest, LookupsOnAnUnevenRouteAreContinuousForwardsBackwardsAndOverTheSeam) {
    std::vector<Vec3> points;
    // Eleven points 0.3 apart fill x from 0 to 3; the corners then leave gaps of 57, 80, 60 and
    // 80, the last one closing the loop.
    for (int i = 0; i <= 10; ++i) points.push_back({0.3f * static_cast<float>(i), 0, 0});
    for (const Vec3 corner : {Vec3{60, 0, 0}, Vec3{60, 0, 80}, Vec3{0, 0, 80}}) points.push_back(corner);
    circuit->setPoints(points);
    const float routeLength = circuit->length();
    for (const float lap : {-2.0f, -1.0f, 1.0f, 3.0f}) {
        EXPECT_NEAR(distance(circuit->getRoutePosition(lap * routeLength), points.front()), 0, 1e-2) << lap;
    }
    // The largest float below the length is the last distance before the wrap, where a lookup
    // could run past its final sample.
    EXPECT_NEAR(distance(circuit->getRoutePosition(std::nextafter(routeLength, 0.0f)), points.front()), 0, 1e-2);
    // Sampled arc lengths are not exact where the curve's speed changes fast, hence the loose bounds;
    // a lookup one sample off jumps far outside them next to the gaps.
    constexpr float kStep = 0.05f;
    for (const float direction : {1.0f, -1.0f}) {
        Vec3 previous = circuit->getRoutePosition(0);
        // One and a half laps each way cross the seam in both directions. Each step of 0.05 must
        // move between 0.005 and 0.075, so neither a standstill nor a jump passes.
        for (int i = 1; i < static_cast<int>(1.5f * routeLength / kStep); ++i) {
            const float along = direction * kStep * static_cast<float>(i);
            const Vec3 here = circuit->getRoutePosition(along);
            const float moved = distance(previous, here);
            ASSERT_GT(moved, 0.1f * kStep) << along;
            ASSERT_LT(moved, 1.5f * kStep) << along;
            previous = here;
        }
    }
}

TEST_F(RouteTest, TooFewWaypointsGiveAnEmptyRouteAndAnError) {
    LogCapture log;
    circuit->setPoints({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(circuit->valid());
    EXPECT_EQ(circuit->getRoutePosition(5), Vec3::zero());
    // The error comes once, from setting the points; asking the empty route for a position adds no
    // second one.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(RouteTest, TrackerFollowsForwardsAndBackwardsAndKeepsItsTargetAhead) {
    Node& ship = scene->createRoot("Ship");
    Node& target = scene->createRoot("Target");
    ship.setPosition(circuit->getRoutePosition(0));
    auto& tracker = ship.addComponent<ProgressTracker>();
    tracker.circuit = circuit;
    tracker.target = &target;
    // Circuit, target and ship position are in place before the reset, so that progress starts
    // from the ship's spot at distance 0.
    tracker.reset();
    const float routeLength = circuit->length();
    // Forwards over more than a lap, 30 m/s at 60 frames a second.
    float along = 0;
    // 1300 frames of 0.5 make 650, past the lap's 628.3. The ship rides 4 above the route, which
    // must not disturb its progress.
    for (int frame = 0; frame < 1300; ++frame) {
        along += 0.5f;
        ship.setPosition(circuit->getRoutePosition(along) + Vec3{0, 4, 0});
        engine.frame(1.0f / 60);
    }
    EXPECT_NEAR(tracker.progressDistance(), along, 0.5f);
    EXPECT_GT(tracker.progressDistance(), routeLength) << "progress keeps growing over the laps";
    // Searching within 60 of `along` keeps the answer on the current lap, so the difference is the
    // target's real lead.
    const float targetDistance = circuit->nearestDistance(target.position(), along, 60) - along;
    EXPECT_GT(targetDistance, tracker.lookAheadForTargetOffset - 0.5f);
    // Backwards.
    for (int frame = 0; frame < 200; ++frame) {
        along -= 0.5f;
        ship.setPosition(circuit->getRoutePosition(along));
        engine.frame(1.0f / 60);
    }
    EXPECT_NEAR(tracker.progressDistance(), along, 0.5f);
}

TEST_F(RouteTest, RacingLineMovesTheTargetToTheInsideOfCurves) {
    Node& ship = scene->createRoot("Ship");
    Node& target = scene->createRoot("Target");
    ship.setPosition(circuit->getRoutePosition(0));
    auto& tracker = ship.addComponent<ProgressTracker>();
    tracker.circuit = circuit;
    tracker.target = &target;
    tracker.racingLineRadius = kRadius; // this ring counts as a full-strength curve
    for (const float offset : {0.0f, 6.0f}) {
        tracker.racingLineOffset = offset;
        tracker.reset();
        // The ring turns right all the way round, so its inside is its centre.
        EXPECT_NEAR(length(target.position()), kRadius - offset, 0.3f) << offset;
    }
}

} // namespace
} // namespace hr
