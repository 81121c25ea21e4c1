#include "game/vehicles/RaceShip.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/controls/Brake.h"
#include "game/controls/ControllerManager.h"
#include "game/controls/LeftTurn.h"
#include "game/controls/RightTurn.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/WallScrape.h"

#include <algorithm>

namespace hr {
namespace {

// The airborne pull is 1000 × (1 + fakeGrav) × this; fakeGrav stays 0 (forward ⟂ up).
constexpr float kAirborneForceScale = 5;
constexpr float kBodyTurnFactor = 0.1f;   // per step, with body moves
constexpr float kPlacedTurnFactor = 0.2f; // per step, placing the ship directly
constexpr float kPlacedHoverFactor = 0.6f;
constexpr float kFlightTurnFactor = 0.1f; // airborne, towards the direction of flight
constexpr float kCoastFactor = 0.01f;

bool gamePlayStarted() { return !GamePlayManager::Instance || GamePlayManager::Instance->gamePlayBegun; }

} // namespace

void RaceShip::onCreated() {
    rb = node().getComponent<RigidBody>();
    engineAudio = node().getComponent<AudioSource>();
    autopilot_ = node().getComponent<AiShip>();
    module.clear();
    for (const Ref<ParticleEmitter>& emitter : afterBurner) module.push_back(emitter);
}

// Both points run, so tuning written between activation and the first frame takes effect.
void RaceShip::onActivated() { computeDerivedValues(); }
void RaceShip::onFirstFrame() { computeDerivedValues(); }

void RaceShip::computeDerivedValues() {
    thrust = static_cast<float>(normalThrust);
    turboThrust = TurboThrustMultiplier * static_cast<float>(normalThrust);
    collideThrust = 0.5f * static_cast<float>(normalThrust);
    maximumHeight = 2 * hoverHeight;
}

void RaceShip::Settle() {
    thrustForce = 0;
    horizontalInput = 0;
    smoothVector = Vec3::zero();
    vectorVelocity = Vec3::zero();
}

void RaceShip::TurnInput(int val) {
    turning = val != 0;
    h = static_cast<float>(val);
}

void RaceShip::TurnInput(float val) {
    turning = val > 0.5f || val < -0.5f;
    h = val;
}

void RaceShip::AccelInput(int val) {
    accelerating = val > 0;
    v = static_cast<float>(val);
}

void RaceShip::onFrame() {
    maximumHeight = 2 * hoverHeight;
    collideThrust = 0.5f * static_cast<float>(normalThrust);
    sfxLerp = thrustForce / turboThrust;
    driveEngineEffects();
    if (!pcControls || working) return;
    turning = accelerating = false;
    h = v = 0;
}

void RaceShip::onLateFrame() {
    if (pcControls && working) readKeyboard();
}

// The engine sound is the flying component's: the autopilot has it while it flies the ship.
void RaceShip::driveEngineEffects() {
    if (AudioSource* audio = engineAudio.get(); audio && working) {
        audio->volume = lerp(minVolume, maxVolume, sfxLerp);
        audio->pitch = lerp(minPitch, maxPitch, sfxLerp);
    }
    const float particleSpeed = lerp(minParticleSpeed, maxParticleSpeed, flameLoad());
    for (const Ref<ParticleEmitter>& settings : module) {
        if (ParticleEmitter* emitter = settings.get()) emitter->startSpeed = particleSpeed;
    }
}

// The flames show all the thrust pushing the ship: this model's and the autopilot's, which flies
// the ship while this one idles (but for what a turbo pad gives it) and fades out when it hands back.
float RaceShip::flameLoad() const {
    const AiShip* pilot = autopilot_.get();
    if (!pilot || turboThrust <= 0) return sfxLerp;
    return std::min((thrustForce + pilot->thrustForce) / turboThrust, 1.0f);
}

// Steer left is tested before steer right and accelerate before brake, so each wins when both are
// held. While no key is held the touch pad's and the buttons' commands stand; releasing a key
// clears what it commanded. The keys are the player's bindings (A, D, W, S unless moved).
void RaceShip::readKeyboard() {
    const Input& input = engine().input();
    const KeyBindings& keys = GameOptions::Keys();
    Player* player = Player::Instance.get();
    const bool left = keys.held(input, kSteerLeft);
    if (left || keys.held(input, kSteerRight)) {
        turning = true;
        h = left ? -1.0f : 1.0f;
        if (player) player->MyTranslate(h);
        _keyboardSteers = true;
    } else if (_keyboardSteers) {
        turning = false;
        h = 0;
        _keyboardSteers = false;
    }
    const bool forward = keys.held(input, kAccelerate);
    if (forward || keys.held(input, kBrake)) {
        accelerating = forward;
        v = forward ? 1.0f : -1.0f;
        _keyboardThrottles = true;
    } else if (_keyboardThrottles) {
        accelerating = false;
        v = 0;
        _keyboardThrottles = false;
    }
}

void RaceShip::onPhysicsStep() {
    if (turboTimer_.endsNow()) Turbo_Off();
    takeCommands();
    hover();
    if (inRace) steer();
}

void RaceShip::takeCommands() {
    if (!working) horizontalInput = verticalInput = h = v = 0;
    if ((GamePlayManager::Instance || ControllerManager::Instance) && controlls) {
        horizontalInput = lerp(horizontalInput, h, smoothFactor);
        verticalInput = v;
    }
    const bool assisted = Player::Instance && Player::Instance->assist;
    if (!controlls && GamePlayManager::Instance && !assisted) horizontalInput = verticalInput = h = v = 0;
}

void RaceShip::hover() {
    RigidBody* body = rb.get();
    Node& ship = node();
    const Vec3 up = ship.up();
    RaycastHit hit;
    if (engine().physics().raycast(ship.position(), -up, maximumHeight, roadLayer, hit)) {
        rotateToRoad = fromToRotation(up, hit.normal) * ship.rotation();
        const Vec3 hoverPoint = hit.point + up * hoverHeight;
        if (rigidBodyHover && body) {
            body->moveRotation(nlerp(ship.rotation(), rotateToRoad, kBodyTurnFactor));
            body->movePosition(hoverPoint);
        } else {
            ship.setRotation(nlerp(ship.rotation(), rotateToRoad, kPlacedTurnFactor));
            ship.setPosition(ship.position() + (hoverPoint - ship.position()) * kPlacedHoverFactor);
        }
        return;
    }
    fakeGrav = std::max(0.0f, dot(ship.forward(), up));
    if (body) body->addForce(-up * (1000 * (1 + fakeGrav) * kAirborneForceScale));
    if (!rigidBodyHover && body) {
        const Quat alongFlight = lookRotation(normalized(body->velocity()), Vec3::up());
        ship.setRotation(slerp(ship.rotation(), alongFlight, kFlightTurnFactor));
    }
}

// The turn buttons steer while their press value is away from rest; a held key, or the pad, otherwise.
float RaceShip::steeringValue() const {
    if (!mobile || _keyboardSteers) return horizontalInput;
    const float left = LeftTurn::instance ? LeftTurn::instance->Volume() : 0.0f;
    const float right = RightTurn::instance ? RightTurn::instance->Volume() : 0.0f;
    return left + right != 0 ? left + right : horizontalInput;
}

void RaceShip::steer() {
    const float steering = steeringValue();
    RigidBody* body = rb.get();
    if (body) body->addTorque(node().up() * (turn * steering));
    bank(steering);
    updateThrustForce();
    smoothVector = smoothDamp(smoothVector, node().forward(), vectorVelocity, drift, engine().time().fixedDeltaTime());
    if (body) body->addForce(smoothVector * thrustForce);
}

// A pure roll against the steering: 2·atan(maxTilt × s), 22.6° at full steering with 0.2.
void RaceShip::bank(float steering) {
    tiltRot = Quat{0, 0, -maxTilt * steering, 1};
    if (Node* body = _shipBody.get()) body->setLocalRotation(nlerp(body->localRotation(), tiltRot, 1));
}

void RaceShip::updateThrustForce() {
    if (!autoSpeed || !controlls) updateManualThrust();
    else if (gamePlayStarted()) updateAutomaticThrust();
    // An automatic ship waiting for the start keeps its thrust force frozen.
}

void RaceShip::updateManualThrust() {
    manualThrust = thrust * (brakeButtonHeld() ? -1.0f : verticalInput);
    if (manualThrust < 0) thrustForce = lerp(thrustForce, 0, brakePower);
    else if (manualThrust > 0) thrustForce = lerp(thrustForce, manualThrust, acceleration);
    else thrustForce = lerp(thrustForce, 0, kCoastFactor);
}

void RaceShip::updateAutomaticThrust() {
    if (braking()) thrustForce = lerp(thrustForce, 0, brakePower);
    else thrustForce = lerp(thrustForce, thrust, acceleration);
}

// The arrow key keeps braking beside the bound brake key, as the "Vertical" axis always did.
bool RaceShip::braking() const {
    const Input& input = engine().input();
    return brakeButtonHeld() || input.axisRaw("Vertical") < 0 || GameOptions::Keys().held(input, kBrake);
}

// A held throttle key wins over the brake button.
bool RaceShip::brakeButtonHeld() const {
    return mobile && working && !_keyboardThrottles && Brake::instance && Brake::instance->On();
}

void RaceShip::Turbo_On() {
    if (Player::Instance) Player::Instance->TurnOnTurboParticles(true);
    if (ControllerManager::Instance) ControllerManager::Instance->ActivateTurboEffect = true;
    turboIsActive = true;
    thrust = turboThrust;
    thrustForce = turboThrust;
    // A turbo fired during a running one restarts the full duration.
    turboTimer_.start(engine().time(), turboTime);
}

void RaceShip::Turbo_Off() {
    turboTimer_.stop();
    if (Player::Instance) Player::Instance->TurnOnTurboParticles(false);
    turboIsActive = false;
    thrust = static_cast<float>(normalThrust);
}

void RaceShip::SlowDown(Vec3 hitNormal) {
    thrustForce = WallScrape::slowedThrust(thrustForce, collideThrust);
    if (RigidBody* body = rb.get(); bounceFromWall && body) WallScrape::bounce(*body, node(), hitNormal);
}

} // namespace hr
