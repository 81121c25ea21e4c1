#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "game/vehicles/IShip.h"
#include "game/vehicles/TurboTimer.h"

#include <cstdint>

namespace hr {

/// Flight component of a computer-driven ship (and the autopilot of the player's): turns
/// towards a target running ahead on the route, hovers, thrusts and banks with its turns.
class AiShip : public Component, public IShip {
public:
    /// AiShip components created since the program started; never reset.
    inline static std::int32_t totalInstances = 0;
    /// 1, 2, 3 ... in creation order; the key of the lap records.
    std::int32_t myInstanceId = 0;
    bool working = true;
    bool rigidBodyHover = true;
    bool bounceFromWall = false;
    float acceleration = 0.01f;
    float normalThrust = 8000;
    float TurboThrustMultiplier = 1.3f;
    float turboThrust = TurboThrustMultiplier * normalThrust;
    float collideThrust = 0.5f * normalThrust;
    float turboTime = 2.5f;
    float hoverHeight = 4;
    float maxTilt = 0.3f;
    Quat tiltRot{0, 0, 0, 0};
    float tilt = 0;
    /// Heading in degrees at the previous physics step.
    float tiltVec = 0;
    float tiltAngle = 0;
    float minVolume = 0.1f, maxVolume = 0.6f;
    float minPitch = 0.3f, maxPitch = 0.8f;
    float sfxLerp = 0;
    Ref<AudioSource> engineAudio;
    float maximumHeight = 2 * hoverHeight;
    std::uint32_t roadLayer = 0;
    float fakeGrav = 0;
    Quat rotateToRoad{0, 0, 0, 0};
    RaycastHit hit;
    float minParticleSpeed = 4, maxParticleSpeed = 16;
    Ref<Node> _shipBody;
    /// The progress tracker's target point.
    Ref<Node> wayPoint;
    Ref<ParticleEmitter> afterBurner;
    Ref<ParticleEmitter> module;
    /// Thrust and banking apply only while true.
    bool inRace = false;
    float thrust = normalThrust;
    float thrustForce = 0;
    float accel = acceleration;
    float turboAcceleration = 0.1f;
    Ref<RigidBody> rb;
    /// Aiming helper at the ship's origin, turned towards the target point.
    Ref<Node> lookHelp;
    Ref<Node> Smoke;

    Node* ShipBody() const override { return _shipBody.get(); }
    void Turbo_On() override;
    void Turbo_Off() override;
    bool turboRuns() const { return turboTimer_.running(); }
    /// Back to the pose the ship was made in (an opponent's grid place), at rest.
    void ReturnToStart();
    void SlowDown(Vec3 hitNormal) override;
    float engineLoad() const override { return normalThrust > 0 ? thrustForce / normalThrust : 0; }

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void computeDerivedValues();
    void updateThrustTarget();
    bool isPlayerShip() const;
    bool steersNow() const;
    bool assistedByPlayer() const;
    void aim();
    void hoverTowardsRoad(bool move);
    void fallTowardsRoad();
    void race();
    void bank();

    TurboTimer turboTimer_;
    Vec3 startPosition_;
    Quat startRotation_{0, 0, 0, 1};
};

} // namespace hr
