/*
 * Trails the followed node with the camera rig and passes on-screen commands to the ship's flight
 * component. That component is looked up from playerBody in the physics step and then kept; until
 * it is found, ship commands are dropped. The same step refreshes the thrust label and the control
 * manager's toggles.
 */
#include "game/vehicles/RacerCamera.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/controls/ControllerManager.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <fmt/format.h>

#include <string_view>

namespace hr {
namespace {

// A share per call, not scaled by dt: after ten calls about 28 % of the gap is left.
constexpr float kRotationFollow = 0.12f;

} // namespace

void RacerCamera::onCreated() { Instance = this; }

void RacerCamera::AccelInput(int val) {
    if (!raceShip) return;
    raceShip->accelerating = val > 0;
    raceShip->v = static_cast<float>(val);
}

void RacerCamera::TurnInput(int val) {
    leftRight = val;
    if (!raceShip) return;
    raceShip->turning = val != 0;
    raceShip->h = static_cast<float>(val);
}

// A value of 0.3 sets h to 0.3 and leftRight to 1 but leaves turning false, which needs more than
// 0.5 either way.
void RacerCamera::TurnInput(float val) {
    if (val < 0) leftRight = -1;
    else if (val > 0) leftRight = 1;
    val = clamp(val, -1, 1);
    if (!raceShip) return;
    raceShip->turning = val > 0.5f || val < -0.5f;
    raceShip->h = val;
}

void RacerCamera::ReSpawn() {
    if (!raceShip) return;
    if (Player* player = raceShip->node().getComponent<Player>()) player->ReSpawn();
}

void RacerCamera::onFrame() {
    if (!usePhysicsStep) updateCamera(engine().time().deltaTime());
    if (Player::Instance) Player::Instance->MyTranslate(static_cast<float>(leftRight));
}

void RacerCamera::onPhysicsStep() {
    if (!playerBody) return;
    if (usePhysicsStep) updateCamera(engine().time().fixedDeltaTime());
    // Retried each step until playerBody carries a RaceShip; the calls below rely on it being set.
    if (!raceShip) {
        raceShip = playerBody->getComponent<RaceShip>();
        return;
    }
    showThrust();
    copyTogglesToControlManager();
}

// Position practically locked to the ship; rotation closes 12 % of the gap per step.
void RacerCamera::updateCamera(float dt) {
    const Node* followed = playerBody.get();
    if (!followed) return;
    Node& rig = node();
    rig.setPosition(smoothDamp(rig.position(), followed->position() + offset, cameraVelocity, cameraSmoothTime, dt));
    rig.setRotation(slerp(rig.rotation(), followed->rotation(), kRotationFollow));
}

void RacerCamera::showThrust() {
    if (!speedText) return;
    char label[16];
    // A 32-bit integer takes at most 11 characters, sign included, so the text fits the buffer.
    const auto written = fmt::format_to_n(label, sizeof label, "{}", raceShip->normalThrust);
    speedText->setText(std::string_view(label, written.size));
}

void RacerCamera::copyTogglesToControlManager() {
    ControllerManager* manager = ControllerManager::Instance.get();
    if (!manager) return;
    // Blur and glow are copied only as a pair; each toggle below stands alone.
    if (blur && glow) {
        manager->blur = blur->isOn();
        manager->glow = glow->isOn();
    }
    if (autoRace) manager->autoRace = autoRace->isOn();
    if (autoPilot) manager->autoPilot = autoPilot->isOn();
}

} // namespace hr
