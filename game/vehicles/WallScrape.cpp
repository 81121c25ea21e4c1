/*
 * Turns a wall contact into a partial loss of thrust and a push off the wall, both by fixed
 * factors per call.
 */
#include "game/vehicles/WallScrape.h"

#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/RigidBody.h"

namespace hr::WallScrape {
namespace {

constexpr float kSlowFactor = 0.1f;
constexpr float kBounceSpeed = 5;
constexpr float kTurnFactor = 0.01f;

} // namespace

// One call closes a tenth of the gap: 8000 towards 4000 gives 7600.
float slowedThrust(float thrustForce, float collideThrust) { return lerp(thrustForce, collideThrust, kSlowFactor); }

void bounce(RigidBody& body, const Node& ship, Vec3 hitNormal) {
    body.addForce(hitNormal * -kBounceSpeed, ForceMode::VelocityChange);
    if (dot(hitNormal, normalized(body.velocity())) > 0) {
        body.moveRotation(slerp(ship.rotation(), lookRotation(-hitNormal, ship.up()), kTurnFactor));
    }
}

} // namespace hr::WallScrape
