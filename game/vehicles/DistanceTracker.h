#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/route/WaypointCircuit.h"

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
};

} // namespace hr
