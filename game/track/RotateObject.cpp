/*
 * Turns the node about its local up axis each frame, either steadily or by the pointer's movement
 * while it is held on the pad. Both paths share xDir, so the idle turn carries on in the direction
 * of the last drag.
 */
#include "game/track/RotateObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "game/menus/VehicleSelection.h"

namespace hr {
namespace {

constexpr float kDragDegreesPerPixel = 15; // per second of frame time

} // namespace

void RotateObject::onFrame() {
    const VehicleSelection* showroom = VehicleSelection::Instance.get();
    const bool onPad = showroom && showroom->rotationPadState;
    const Input& input = engine().input();
    const Pointer* pointer = input.primaryPointer();
    const float dt = engine().time().deltaTime();
    // Starting from the press point keeps the first held frame from measuring a jump from the
    // previous drag.
    if (pointer && pointer->downThisFrame && onPad) prevPos = pointer->position;
    if (!onPad || !pointer || !pointer->held) {
        turn(rotationSpeed * static_cast<float>(xDir) * dt);
        return;
    }
    const Vec2 at = pointer->position;
    if (at.x > prevPos.x) xDir = -1;
    else if (at.x < prevPos.x) xDir = 1;
    const float sign = xDir < 0 ? -1.0f : 1.0f;
    // 10 pixels to the right in 0.02 s turn it by 0.02 × 10 × -1 × 15 = -3 degrees.
    turn(dt * length(at - prevPos) * sign * kDragDegreesPerPixel);
    prevPos = at;
}

void RotateObject::turn(float degrees) { node().setLocalRotation(node().localRotation() * angleAxis(degrees, Vec3::up())); }

} // namespace hr
