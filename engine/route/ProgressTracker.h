#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/route/WaypointCircuit.h"

namespace hr {

/// Follows its node along a circuit and keeps a target node a look-ahead distance further on.
class ProgressTracker : public Component {
public:
    Ref<WaypointCircuit> circuit;
    /// The node kept ahead; an autopilot steers towards it.
    Ref<Node> target;
    /// Look-ahead of the target: offset + factor × speed (m, m per m/s).
    float lookAheadForTargetOffset = 14;
    float lookAheadForTargetFactor = 0.12f;
    /// Look-ahead of the target's heading, the same way.
    float lookAheadForSpeedOffset = 20;
    float lookAheadForSpeedFactor = 0.2f;
    /// The target moves this far towards the inside of a curve as tight as `racingLineRadius`
    /// (less on gentler ones), so a ship aiming at it takes the racing line.
    float racingLineOffset = 0;
    float racingLineRadius = 40;

    void onActivated() override;
    /// After each step, so the next step steers for where the ship has just got to, at any frame rate.
    void onLatePhysicsStep() override;

    /// Distance progressed along the route, growing over the laps (negative when going back).
    float progressDistance() const { return progressDistance_; }
    RoutePoint progressPoint() const { return progressPoint_; }
    /// Starts tracking again from the route point nearest to the node.
    void reset();

private:
    void placeTarget(float speed);
    Vec3 towardsInside(float distance, Vec3 aim) const;

    float progressDistance_ = 0;
    RoutePoint progressPoint_{};
    Vec3 lastPosition_{};
    bool tracking_ = false;
};

} // namespace hr
