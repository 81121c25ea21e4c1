#include "game/vehicles/DistanceTracker.h"

#include "engine/core/Node.h"

namespace hr {

// Moves the progress point by half its distance from the ship each step, forwards while the
// point lies behind the ship, so it settles at the ship's place along the route.
void DistanceTracker::onLatePhysicsStep() {
    const WaypointCircuit* route = circuit.get();
    if (!route) return;
    progressPoint = route->getRoutePoint(progressDistance);
    progressDelta = progressPoint.position - node().position();
    const float halfGap = 0.5f * length(progressDelta);
    if (dot(progressDelta, progressPoint.direction) < 0) progressDistance += halfGap;
    else progressDistance -= halfGap;
    tWay = route->getRoutePoint(progressDistance).direction;
}

} // namespace hr
