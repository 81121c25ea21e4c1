/*
 * Projects the node's position onto a closed route at each late physics step and places a target
 * node further along it. Progress is carried from step to step and only nudged, so it keeps
 * counting over the laps; reset alone searches the whole route and drops the laps counted so far.
 * Speed comes from the last two positions and lengthens the look-ahead.
 */
#include "engine/route/ProgressTracker.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"

#include <algorithm>

namespace hr {

void ProgressTracker::onActivated() { reset(); }

void ProgressTracker::reset() {
    tracking_ = circuit && circuit->valid();
    if (!tracking_) return;
    progressDistance_ = circuit->nearestDistance(node().position());
    progressPoint_ = circuit->getRoutePoint(progressDistance_);
    lastPosition_ = node().position();
    placeTarget(0);
}

void ProgressTracker::onLatePhysicsStep() {
    if (!circuit || !circuit->valid()) return;
    // Picks up a circuit that only became valid after activation; reset also sets lastPosition_,
    // so this step's speed comes out as 0.
    if (!tracking_) reset();
    const Vec3 position = node().position();
    const float dt = engine().time().fixedDeltaTime();
    const float speed = dt > 0 ? length(position - lastPosition_) / dt : 0;
    lastPosition_ = position;
    // Slide the progress point along the route by the ship's offset projected on the route.
    for (int i = 0; i < 4; ++i) {
        // The direction is unit length, so this is metres along the tangent. On a bend the tangent
        // leaves the route, hence the repeats until the correction is under 5 cm.
        const float along = dot(position - progressPoint_.position, progressPoint_.direction);
        progressDistance_ += along;
        progressPoint_ = circuit->getRoutePoint(progressDistance_);
        if (along < 0.05f && along > -0.05f) break;
    }
    placeTarget(speed);
}

void ProgressTracker::placeTarget(float speed) {
    if (!target) return;
    const float ahead = progressDistance_ + lookAheadForTargetOffset + lookAheadForTargetFactor * speed;
    const float headingAhead = progressDistance_ + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed;
    const Vec3 aim = circuit->getRoutePosition(ahead);
    Vec3 facing = circuit->getRoutePosition(headingAhead) - aim;
    // Within 1 mm the two points give no usable heading, so the route's own direction stands in.
    if (lengthSquared(facing) < 1e-6f) facing = circuit->getRoutePoint(ahead).direction;
    target->setPositionAndRotation(aim + towardsInside(ahead, aim), lookRotation(normalized(facing)));
}

// Measures the curve over 20 m around the aim: its sense gives the inside, its tightness the share.
Vec3 ProgressTracker::towardsInside(float distance, Vec3 aim) const {
    if (racingLineOffset <= 0) return Vec3::zero();
    constexpr float kHalfSpan = 10;
    const Vec3 before = normalized(aim - circuit->getRoutePosition(distance - kHalfSpan));
    const Vec3 after = normalized(circuit->getRoutePosition(distance + kHalfSpan) - aim);
    const float turn = angleBetween(before, after) * kDegToRad;
    const float curvature = turn / kHalfSpan; // the two chords' middles lie kHalfSpan apart
    // With a radius of 40, a turn of 0.125 rad gives curvature 0.0125 and half the offset; 0.25
    // rad or more gives all of it.
    const float share = std::min(1.0f, curvature * racingLineRadius);
    const Vec3 right = normalized(cross(Vec3::up(), after));
    const float side = cross(before, after).y >= 0 ? 1.0f : -1.0f; // turning right puts the inside on the right
    return right * (side * share * racingLineOffset);
}

} // namespace hr
