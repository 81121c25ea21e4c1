/*
 * Works as the hub of the player's ship: it gathers the ship's components on creation and from
 * then on switches them through plain flags. Each frame it handles the finish camera, progress
 * tracking and the autopilot key, and ends by setting which flight component works. The turbo
 * state is copied in frames and in physics steps, and AiShip reads that copy through Instance to
 * decide whether to help steer. RaceShip calls back in for wall pushes and turbo flames, so the
 * two depend on each other.
 */
#include "game/vehicles/Player.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/data/GameManager.h"
#include "game/data/Tags.h"
#include "game/menus/MySoundManager.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"
#include "game/race/CheckPoint.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/RacerCamera.h"
#include "game/vehicles/SpeedoMeter.h"

namespace hr {
namespace {

constexpr float kEndCameraFarClip = 700;

} // namespace

void Player::onCreated() {
    Instance = this;
    Node& ship = node();
    _raceShip = ship.getComponent<hr::RaceShip>();
    _aiShip = ship.getComponent<AiShip>();
    _distanceTracker = ship.getComponent<DistanceTracker>();
    _wayPointProgressTracker = ship.getComponent<ProgressTracker>();
    // Progress tracking waits for the race to begin.
    if (_distanceTracker) _distanceTracker->setEnabled(false);
    if (_wayPointProgressTracker) _wayPointProgressTracker->setEnabled(false);
    _speedoMeter = ship.getComponentInChildren<SpeedoMeter>(true);
    _audioSource = ship.getComponent<AudioSource>();
    _rb = ship.getComponent<RigidBody>();
}

void Player::onFirstFrame() { TurnOnTurboParticles(false); }

float Player::Speed() const { return _speedoMeter ? _speedoMeter->Speed : 0.0f; }

void Player::onFrame() {
    // The hand-over runs last, so an autopilot key pressed in this frame takes effect in the same
    // frame.
    handOverToEndCamera();
    switchProgressTracking();
    if (GameOptions::Keys().pressed(engine().input(), kAutopilot) && !isEnemy) autopilotState = !autopilotState;
    // Written again each frame, because RaceShip's key handling and its idle reset write the same
    // two fields.
    if (raceEnded && _raceShip) {
        _raceShip->accelerating = true;
        _raceShip->v = 1;
    }
    handOverControl();
}

void Player::handOverToEndCamera() {
    RacerCamera* camera = RacerCamera::Instance.get();
    // The comparison makes this a one-time switch: once the camera holds the finish focus, later
    // frames return here.
    if (!raceEnded || !camera || camera->playerBody == endCamFocusTransform) return;
    camera->playerBody = endCamFocusTransform;
    if (endCamFocusTransform) endCamFocusTransform->setActive(true);
    camera->setEnabled(false);
    Node& rig = camera->node();
    if (rig.childCount() == 0) return;
    if (Camera* view = rig.child(0).getComponent<Camera>()) view->farClip = kEndCameraFarClip;
}

void Player::switchProgressTracking() {
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    if (!manager) return;
    // The finish flag alone is enough, so tracking goes on after the race even if gamePlayBegun is
    // cleared.
    const bool tracking = manager->gamePlayBegun || raceEnded;
    if (_distanceTracker) _distanceTracker->setEnabled(tracking);
    if (_wayPointProgressTracker) _wayPointProgressTracker->setEnabled(tracking);
}

void Player::handOverControl() {
    if (isEnemy) return;
    // The two flags are exact opposites, so one flight component takes commands while the other
    // idles. With isEnemy set, both keep the values they had.
    if (_aiShip) _aiShip->working = autopilotState;
    if (_raceShip) _raceShip->working = !autopilotState;
    followTurbo();
}

// The assist steers within physics steps, so it follows the turbo step by step too.
void Player::onPhysicsStep() {
    if (!isEnemy) followTurbo();
}

// After the finish the assist keeps its last value.
void Player::followTurbo() {
    // Besides AiShip's steering, RaceShip reads assist: while it is true, locked controls do not
    // zero the ship's commands.
    if (!raceEnded && _raceShip) assist = _raceShip->turboIsActive;
}

// No layer mask: any solid surface counts.
bool Player::sideRayHits(const Ref<Node>& from, Vec3 direction) const {
    // A probe point that is not set counts as no wall, so that side never pushes.
    if (!from) return false;
    RaycastHit hit;
    return engine().physics().raycast(from->position(), direction, sideRaysRange, hit);
}

// The wall probes are rays, so a side is probed only when steering away from it could push.
void Player::MyTranslate(float dir) {
    if (dir == 0) return;
    Node& ship = node();
    const Vec3 right = ship.right();
    // Only the sign of dir matters. With -1 the right side is probed and the ship moves left; at
    // 1.5 metres per second and a frame of 0.02 s that is 0.03 m.
    const bool pushRight = dir > 0;
    const bool wallBehind = pushRight ? sideRayHits(leftRayPoint, -right) : sideRayHits(rightRayPoint, right);
    if (!wallBehind) return;
    const float step = translationAmount * engine().time().deltaTime();
    ship.setPosition(ship.position() + right * (pushRight ? step : -step));
}

void Player::onTriggerEntered(Collider& other) {
    // Other trigger volumes, such as turbo pads, end here unless they carry the checkpoint tag.
    if (!other.node().compareTag(Tags::checkPoint)) return;
    CheckPoint* passed = other.node().getComponent<CheckPoint>();
    if (!passed) {
        Log::warn("Player: checkpoint \"{}\" has no CheckPoint component; the last checkpoint is kept",
                  other.node().name());
        return;
    }
    playCheckpointSound();
    checkPoint = passed;
}

void Player::playCheckpointSound() {
    if (!MySoundManager::instance || !GameManager::Instance || !_audioSource) return;
    const auto clip = engine().clips().find(GameManager::Instance->GameSettings().soundClips.checkPoint);
    if (clip) _audioSource->playOneShot(clip, 1);
}

void Player::ReSpawn() {
    // Before the first checkpoint, or at one without a spawn point, the ship stays where it is.
    if (!checkPoint || !checkPoint->spawnPoint) return;
    const Node& spawn = *checkPoint->spawnPoint;
    node().setPositionAndRotation(spawn.position(), spawn.rotation());
}

// The ship starts from rest: whatever it gathered before it was placed (it falls from where it was
// made for as long as the frames take) must not carry into the grid.
void Player::AdjustStartingPosition(Node* startingPoint) {
    if (!startingPoint) return;
    node().setPositionAndRotation(startingPoint->position(), startingPoint->rotation());
    if (RigidBody* body = _rb.get()) body->resetMotion();
    // Resetting the body is not enough: thrust force and smoothed steering live in RaceShip and
    // would push the ship off again.
    if (_raceShip) _raceShip->Settle();
}

void Player::ControllsState(bool controlsState) {
    if (_raceShip) _raceShip->controlls = controlsState;
}

void Player::TurnOnTurboParticles(bool val) {
    if (!_raceShip) return;
    for (const Ref<ParticleEmitter>& emitter : _raceShip->afterBurner) {
        if (emitter) emitter->node().setActive(val);
    }
}

} // namespace hr
