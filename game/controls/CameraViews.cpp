/*
 * Steps through the chase views and places two cameras with different fields of view so that the
 * ship appears equally large in both.
 */
#include "game/controls/CameraViews.h"

#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace hr {

void CameraViews::Next() {
    // The empty check also keeps the modulo from dividing by zero.
    if (!views.empty()) Show((current_ + 1) % views.size());
}

void CameraViews::Show(std::size_t view) {
    if (view >= views.size()) return;
    current_ = view;
    const ChaseView& chase = views[view];
    const Quat pitch = angleAxis(chase.pitch, Vec3::right());
    const Vec3 forward = pitch * Vec3::forward();
    const float toShip = dot(-chase.offset, forward);
    const float halfAngle = 0.5f * kDegToRad;
    // Apparent size goes with 1 / (distance * tan(view / 2)). For views of 60 and 100 degrees the
    // tangents are about 0.577 and 1.192, so at distance 10 the environment camera moves about
    // 5.16 nearer.
    const float nearer = toShip * (1 - std::tan(vehicleView * halfAngle) / std::tan(environmentView * halfAngle));
    if (Node* camera = vehicleCamera.get()) {
        camera->setLocalPosition(chase.offset);
        camera->setLocalRotation(pitch);
    }
    if (Node* camera = environmentCamera.get()) {
        camera->setLocalPosition(chase.offset + forward * nearer);
        camera->setLocalRotation(pitch);
    }
}

} // namespace hr
