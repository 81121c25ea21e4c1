#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/route/ClosedSpline.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace hr {

/// A point on a route and the unit direction of the route there.
struct RoutePoint {
    Vec3 position;
    Vec3 direction;
};

/// A smooth closed route through waypoints, parametrised by distance along it.
class WaypointCircuit : public Component {
public:
    /// Waypoint nodes in route order; their world positions are read when the route is built.
    std::vector<Ref<Node>> waypoints;

    void onCreated() override;

    /// Builds the route through the waypoint nodes' current positions.
    void rebuild();
    /// Builds the route through the given points (at least three).
    void setPoints(std::vector<Vec3> points);

    float length() const { return spline_.length(); }
    bool valid() const { return spline_.valid(); }
    /// Counts the builds, so a caller keeping a route point knows when the route has changed under it.
    std::uint32_t revision() const { return revision_; }

    /// The point at a distance along the route, taken modulo its length; the direction is the
    /// normalised step from there to 0.1 m further on.
    RoutePoint getRoutePoint(float distance) const;
    Vec3 getRoutePosition(float distance) const;
    /// The distance along the route of the route point nearest to a position, searched within
    /// `range` metres either side of `around` (the whole route when range <= 0); the answer keeps
    /// the lap of `around`, so it may lie outside 0 to length.
    float nearestDistance(Vec3 position, float around = 0, float range = 0) const;

private:
    ClosedSpline spline_;
    std::uint32_t revision_ = 0;
};

} // namespace hr
