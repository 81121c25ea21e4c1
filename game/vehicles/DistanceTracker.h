#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/route/WaypointCircuit.h"

#include <cstdint>

namespace hr {

/// Follows a ship's progress along the level's route, for race positions and the wrong-way notice.
class DistanceTracker : public Component {
public:
    Ref<WaypointCircuit> circuit;
    /// The route point at progressDistance.
    RoutePoint progressPoint{};
    /// Metres along the route, growing lap after lap (not wrapped at the route length).
    float progressDistance = 0;
    /// From the ship to progressPoint.
    Vec3 progressDelta;
    /// Route direction at progressDistance.
    Vec3 tWay;

    /// After each step, so positions rank the same at any frame rate.
    void onLatePhysicsStep() override;

private:
    /// The route point at a distance; the point a step ends on is where the next one starts.
    RoutePoint routePointAt(const WaypointCircuit& route, float distance);

    const WaypointCircuit* lookedUpOn_ = nullptr;
    std::uint32_t lookedUpRevision_ = 0;
    float lookedUpDistance_ = 0;
    RoutePoint lookedUp_{};
};

} // namespace hr
