#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "game/vehicles/IShip.h"
#include "game/vehicles/TurboTimer.h"

#include <cstdint>
#include <vector>

namespace hr {

/// Flight model of the player's ship: hover above the road, torque steering, banking,
/// drifting thrust, timed turbo and wall scraping.
class AiShip;

class RaceShip : public Component, public IShip {
public:
    bool pcControls = false;
    /// The ship obeys its own commands; false clears them (the autopilot flies instead).
    bool working = false;
    /// The driver may control the ship.
    bool controlls = false;
    bool isMobileInput = false;
    float smoothFactor = 10;
    float horizontalInput = 0;
    float verticalInput = 0;
    /// Accelerates on its own while the driver has control; the driver only brakes.
    bool autoSpeed = false;
    bool rigidBodyHover = true;
    bool bounceFromWall = true;
    float drift = 0.3f;
    float turn = 1500;
    float acceleration = 0.01f;
    float brakePower = 0.075f;
    std::int32_t normalThrust = 8000;
    float TurboThrustMultiplier = 1.3f;
    float turboThrust = TurboThrustMultiplier * static_cast<float>(normalThrust);
    float collideThrust = 0.5f * static_cast<float>(normalThrust);
    bool turboIsActive = false;
    float turboTime = 2.5f;
    float hoverHeight = 4;
    float maxTilt = 0.2f;
    float minVolume = 0.1f, maxVolume = 0.6f;
    float minPitch = 0.3f, maxPitch = 0.8f;
    float sfxLerp = 0;
    Ref<AudioSource> engineAudio;
    float minParticleSpeed = 4, maxParticleSpeed = 16;
    Ref<Node> _shipBody;
    std::vector<Ref<ParticleEmitter>> afterBurner;
    /// The emitter settings of each afterBurner entry, in the same order.
    std::vector<Ref<ParticleEmitter>> module;
    bool inRace = true;
    float thrust = static_cast<float>(normalThrust);
    float manualThrust = 0;
    float thrustForce = 0;
    Vec3 smoothVector;
    Vec3 vectorVelocity;
    Quat rotateToRoad{0, 0, 0, 0};
    float fakeGrav = 0;
    float maximumHeight = 2 * hoverHeight;
    Ref<RigidBody> rb;
    std::uint32_t roadLayer = 0;
    Quat tiltRot{0, 0, 0, 0};
    /// Also steer with the on-screen turn buttons and brake with the brake button (a held key still wins).
    bool mobile = false;
    bool turning = false;
    bool accelerating = false;
    float h = 0;
    float v = 0;

    Node* ShipBody() const override { return _shipBody.get(); }
    void Turbo_On() override;
    void Turbo_Off() override;
    void SlowDown(Vec3 hitNormal) override;
    float engineLoad() const override { return normalThrust > 0 ? thrustForce / static_cast<float>(normalThrust) : 0; }

    /// At rest, as on the grid: no thrust and the drift's smoothing afresh.
    void Settle();

    // Command entry points that scene controls can be bound to.
    void TurnInput(int val);
    void TurnInput(float val);
    void AccelInput(int val);

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void onFrame() override;
    /// The keyboard is read after every other frame step, so a held key wins over the touch controls.
    void onLateFrame() override;
    void onPhysicsStep() override;

private:
    void computeDerivedValues();
    void driveEngineEffects();
    float flameLoad() const;
    void readKeyboard();
    void takeCommands();
    void hover();
    void steer();
    void bank(float steering);
    void updateThrustForce();
    void updateManualThrust();
    void updateAutomaticThrust();
    bool braking() const;
    bool brakeButtonHeld() const;
    float steeringValue() const;

    // Whether the keyboard gave the last steering or throttle command: its release clears that command.
    bool _keyboardSteers = false;
    bool _keyboardThrottles = false;
    TurboTimer turboTimer_;
    Ref<AiShip> autopilot_; // the ship's autopilot, on the same node
};

} // namespace hr
