#include "game/vehicles/DistanceTracker.h"

#include "engine/core/Node.h"

namespace hr {

// Moves the progress point by half its distance from the ship each step, forwards while the
// point lies behind the ship, so it settles at the ship's place along the route.
void DistanceTracker::onLatePhysicsStep() {
    const WaypointCircuit* route = circuit.get();
    if (!route) return;
    progressPoint = routePointAt(*route, progressDistance);
    progressDelta = progressPoint.position - node().position();
    const float halfGap = 0.5f * length(progressDelta);
    if (dot(progressDelta, progressPoint.direction) < 0) progressDistance += halfGap;
    else progressDistance -= halfGap;
    tWay = routePointAt(*route, progressDistance).direction;
}

RoutePoint DistanceTracker::routePointAt(const WaypointCircuit& route, float distance) {
    if (&route != lookedUpOn_ || route.revision() != lookedUpRevision_ || distance != lookedUpDistance_) {
        lookedUpOn_ = &route;
        lookedUpRevision_ = route.revision();
        lookedUpDistance_ = distance;
        lookedUp_ = route.getRoutePoint(distance);
    }
    return lookedUp_;
}

} // namespace hr
