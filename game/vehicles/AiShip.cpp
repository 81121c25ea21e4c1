#include "game/vehicles/AiShip.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/Tags.h"
#include "game/race/EndingPoint.h"
#include "game/race/GamePlayManager.h"
#include "game/race/StartingPoint.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/WallScrape.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

// The airborne pull is 1000 × (1 + fakeGrav) × this; fakeGrav stays 0 (forward ⟂ up).
constexpr float kAirborneForceScale = 2;
constexpr float kTurnFactor = 0.1f;
constexpr float kHoverFactor = 0.5f;
constexpr float kLeastAimDistance = 0.5f; // metres along the road between the ship and its target
constexpr float kMinBankingTurn = 0.3f; // degrees per physics step
constexpr float kBankFactor = 0.1f;
constexpr float kUnbankFactor = 0.2f;
constexpr float kBankBlend = 0.03f;
constexpr const char* kSmokeScene = "GamePlay_Region_1";

} // namespace

void AiShip::onCreated() {
    totalInstances += 1;
    myInstanceId = totalInstances;
    rb = node().getComponent<RigidBody>();
    engineAudio = node().getComponent<AudioSource>();
    module = afterBurner;
    startPosition_ = node().position();
    startRotation_ = node().rotation();
}

void AiShip::ReturnToStart() {
    node().setPositionAndRotation(startPosition_, startRotation_);
    if (RigidBody* body = rb.get()) body->resetMotion();
}

// One aiming helper for the ship's whole life, however often it is re-activated.
void AiShip::onActivated() {
    if (lookHelp) return;
    Node& helper = node().addChild("LookHelp");
    helper.setLocalPosition(Vec3::zero());
    lookHelp = helper;
}

void AiShip::onFirstFrame() {
    thrust = normalThrust;
    accel = acceleration;
    computeDerivedValues();
    if (EndingPoint* finish = EndingPoint::instance.get()) finish->AddKey(myInstanceId);
    if (StartingPoint* start = StartingPoint::instance.get()) start->AddKey(myInstanceId);
    if (Node* smoke = Smoke.get()) {
        const Scene* active = engine().scenes().activeScene();
        smoke->setActive(active && active->name() == kSmokeScene);
    }
}

void AiShip::computeDerivedValues() {
    turboThrust = normalThrust * TurboThrustMultiplier;
    collideThrust = 0.5f * normalThrust;
    maximumHeight = 2 * hoverHeight;
}

void AiShip::onFrame() {
    sfxLerp = thrustForce / turboThrust;
    // On the player's ship the driven flight model has the engine sound while the player flies.
    if (AudioSource* audio = engineAudio.get(); audio && working) {
        audio->volume = lerp(minVolume, maxVolume, sfxLerp);
        audio->pitch = lerp(minPitch, maxPitch, sfxLerp);
    }
}

// An opponent's target is otherwise left as its turbo set it.
void AiShip::updateThrustTarget() {
    if (!working) thrust = 0;
    else if (isPlayerShip()) thrust = normalThrust;
}

bool AiShip::isPlayerShip() const { return node().compareTag(Tags::player); }

// The player's autopilot waits for the race to begin: before it its target still sits on the ship,
// since the player's progress tracking starts with the race. The flight component holds the ship meanwhile.
bool AiShip::steersNow() const {
    if (!isPlayerShip()) return true;
    const GamePlayManager* race = GamePlayManager::Instance.get();
    const Player* player = Player::Instance.get();
    return !race || race->gamePlayBegun || (player && player->raceEnded);
}

// Asked every step for every ship: the player's node is compared, not searched for a component.
bool AiShip::assistedByPlayer() const {
    const Player* player = Player::Instance.get();
    return player && player->assist && &player->node() == &node();
}

void AiShip::onPhysicsStep() {
    if (turboTimer_.endsNow()) Turbo_Off();
    computeDerivedValues();
    updateThrustTarget();
    Node& ship = node();
    if (engine().physics().raycast(ship.position(), -ship.up(), maximumHeight, roadLayer, hit)) {
        if (working && steersNow()) {
            aim();
            hoverTowardsRoad(true);
        }
        // The turbo assist turns the player's ship along the route while its turbo runs.
        if (assistedByPlayer()) {
            aim();
            hoverTowardsRoad(thrust > 0);
        }
    } else {
        fallTowardsRoad();
    }
    if (inRace) race();
}

// Faces the target point, lifted to hover height, with the road's normal as up.
void AiShip::aim() {
    Node* helper = lookHelp.get();
    Node* target = wayPoint.get();
    if (!helper || !target) {
        rotateToRoad = lookRotation(node().forward(), hit.normal);
        return;
    }
    const Vec3 aimPoint = target->position() + hit.normal * hoverHeight;
    const Vec3 aim = aimPoint - helper->position();
    // A target (nearly) straight above or below gives no heading: keep the ship's own rather than pitch it up.
    if (length(aim - hit.normal * dot(aim, hit.normal)) < kLeastAimDistance) {
        rotateToRoad = lookRotation(node().forward(), hit.normal);
        return;
    }
    helper->setRotation(lookRotation(aim, Vec3::up()));
    rotateToRoad = lookRotation(helper->forward(), hit.normal);
}

void AiShip::hoverTowardsRoad(bool move) {
    Node& ship = node();
    const Vec3 hoverPoint = hit.point + ship.up() * hoverHeight;
    RigidBody* body = rb.get();
    if (rigidBodyHover && body) {
        // The node's pose, not the simulated one: a pose set in code (respawn, start) is what the body takes next.
        body->moveRotation(nlerp(ship.rotation(), rotateToRoad, kTurnFactor));
        if (move) body->movePosition(ship.position() + (hoverPoint - ship.position()) * kHoverFactor);
        return;
    }
    ship.setRotation(nlerp(ship.rotation(), rotateToRoad, kTurnFactor));
    if (move) ship.setPosition(ship.position() + (hoverPoint - ship.position()) * kHoverFactor);
}

void AiShip::fallTowardsRoad() {
    Node& ship = node();
    const Vec3 up = ship.up();
    fakeGrav = std::max(0.0f, dot(ship.forward(), up));
    RigidBody* body = rb.get();
    if (!body) return;
    body->addForce(-up * (1000 * (1 + fakeGrav) * kAirborneForceScale));
    if (!rigidBodyHover) {
        const Quat alongFlight = lookRotation(normalized(body->velocity()), Vec3::up());
        ship.setRotation(slerp(ship.rotation(), alongFlight, kTurnFactor));
    }
}

// A turbo's faster approach serves the one step after it fires.
void AiShip::race() {
    thrustForce = lerp(thrustForce, thrust, accel);
    accel = acceleration;
    Node* body = _shipBody.get();
    if (body && rb) rb->addForce(body->forward() * thrustForce);
    bank();
}

// Banks with the heading change since the last step: turning right (heading growing) banks to -maxTilt.
void AiShip::bank() {
    const float headingNow = heading(node().rotation());
    tiltAngle = tiltVec - headingNow;
    if (std::fabs(tiltAngle) >= kMinBankingTurn) tilt = lerp(tilt, tiltAngle > 0 ? maxTilt : -maxTilt, kBankFactor);
    else tilt = lerp(tilt, 0, kUnbankFactor);
    if (Node* body = _shipBody.get()) {
        tiltRot = body->localRotation();
        tiltRot.z = tilt;
        body->setLocalRotation(slerp(body->localRotation(), tiltRot, kBankBlend));
    }
    tiltVec = headingNow;
}

void AiShip::Turbo_On() {
    if (!isPlayerShip() && afterBurner) afterBurner->node().setActive(true);
    thrust = turboThrust;
    accel = turboAcceleration;
    turboTimer_.start(engine().time(), turboTime);
}

void AiShip::Turbo_Off() {
    turboTimer_.stop();
    if (!isPlayerShip() && afterBurner) afterBurner->node().setActive(false);
    thrust = normalThrust;
    accel = acceleration;
}

void AiShip::SlowDown(Vec3 hitNormal) {
    thrustForce = WallScrape::slowedThrust(thrustForce, collideThrust);
    if (RigidBody* body = rb.get(); bounceFromWall && body) WallScrape::bounce(*body, node(), hitNormal);
}

} // namespace hr
