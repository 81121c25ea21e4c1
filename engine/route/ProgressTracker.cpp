#include "engine/route/ProgressTracker.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/Quat.h"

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

void ProgressTracker::onFrame() {
    if (!circuit || !circuit->valid()) return;
    if (!tracking_) reset();
    const Vec3 position = node().position();
    const float dt = engine().time().deltaTime();
    const float speed = dt > 0 ? length(position - lastPosition_) / dt : 0;
    lastPosition_ = position;
    // Slide the progress point along the route by the ship's offset projected on the route.
    for (int i = 0; i < 4; ++i) {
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
    const RoutePoint aim = circuit->getRoutePoint(ahead);
    const RoutePoint heading = circuit->getRoutePoint(headingAhead);
    target->setPositionAndRotation(aim.position, lookRotation(heading.direction));
}

} // namespace hr
