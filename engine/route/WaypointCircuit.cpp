/*
 * Builds a closed spline from waypoint nodes or given points and answers queries by distance along
 * it. Node positions are read only during a build, so moving a node changes nothing until rebuild
 * runs again. Distances beyond either end are wrapped by the spline, which lets nearestDistance
 * search across the start line.
 */
#include "engine/route/WaypointCircuit.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace hr {

void WaypointCircuit::onCreated() {
    if (!waypoints.empty()) rebuild();
}

void WaypointCircuit::rebuild() {
    std::vector<Vec3> points;
    points.reserve(waypoints.size());
    for (const Ref<Node>& waypoint : waypoints) {
        if (waypoint) points.push_back(waypoint->position());
    }
    setPoints(std::move(points));
}

void WaypointCircuit::setPoints(std::vector<Vec3> points) {
    const std::size_t count = points.size();
    // Counted even when the points are refused, because the spline has dropped the old route by
    // then too.
    ++revision_;
    if (!spline_.setPoints(std::move(points))) {
        Log::error("WaypointCircuit on {}: a closed route needs at least three waypoints, it has {}",
                   node().name(), count);
    }
}

Vec3 WaypointCircuit::getRoutePosition(float distanceAlong) const { return spline_.positionAt(distanceAlong); }

RoutePoint WaypointCircuit::getRoutePoint(float distanceAlong) const {
    const Vec3 here = getRoutePosition(distanceAlong);
    const Vec3 ahead = getRoutePosition(distanceAlong + 0.1f);
    return {here, normalized(ahead - here)};
}

float WaypointCircuit::nearestDistance(Vec3 position, float around, float range) const {
    const float routeLength = length();
    if (routeLength <= 0) return 0;
    const bool whole = range <= 0 || range * 2 >= routeLength;
    // Left unwrapped: around 990 with range 50 on a 1000 m route scans 940 to 1040 and may answer
    // 1010, not 10.
    const float start = whole ? 0 : around - range;
    const float span = whole ? routeLength : range * 2;
    auto gap = [&](float d) { return lengthSquared(getRoutePosition(d) - position); };
    constexpr float kStep = 1.0f;
    float best = start;
    float bestGap = gap(start);
    for (float d = start + kStep; d <= start + span; d += kStep) {
        if (const float candidate = gap(d); candidate < bestGap) {
            bestGap = candidate;
            best = d;
        }
    }
    // Steps halve from 0.5 to 1/64 m, so the answer can shift by almost a metre, even to just
    // below start.
    for (float step = kStep / 2; step > 0.01f; step /= 2) { // refine around the best metre
        for (const float d : {best - step, best + step}) {
            if (const float candidate = gap(d); candidate < bestGap) {
                bestGap = candidate;
                best = d;
            }
        }
    }
    return best;
}

} // namespace hr
