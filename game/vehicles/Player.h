#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/route/ProgressTracker.h"
#include "engine/ui/Text.h"

namespace hr {

class AiShip;
class CheckPoint;
class DistanceTracker;
class RaceShip;
class SpeedoMeter;

/// The driver side of the player's ship: hands the ship to the autopilot and back, pushes it
/// away from walls, remembers checkpoints and turns the camera to the finish view.
class Player : public Component {
public:
    inline static Ref<Player> Instance;

    Ref<AudioSource> _audioSource;
    /// Last checkpoint passed.
    Ref<CheckPoint> checkPoint;
    Ref<hr::RaceShip> _raceShip;
    Ref<AiShip> _aiShip;
    Ref<DistanceTracker> _distanceTracker;
    Ref<ProgressTracker> _wayPointProgressTracker;
    Ref<SpeedoMeter> _speedoMeter;
    Ref<RigidBody> _rb;
    Ref<Node> playerBody;
    /// What the camera looks at after the finish.
    Ref<Node> endCamFocusTransform;
    Ref<Text> LapsText;
    Ref<Text> positionText;
    /// Ignores the autopilot key and the hand-over between flight component and autopilot.
    bool isEnemy = false;
    bool autopilotState = false;
    /// True while the ship's turbo runs (frozen at the finish).
    bool assist = false;
    float sideRaysRange = 1.3f;
    Ref<Node> leftRayPoint;
    Ref<Node> rightRayPoint;
    /// Side push speed in metres per second.
    float translationAmount = 1.5f;
    bool raceEnded = false;

    hr::RaceShip* RaceShip() const { return _raceShip.get(); }
    /// The speedometer's reading in km/h (0 without one).
    float Speed() const;

    /// Puts the ship back at the last checkpoint's spawn point; nothing before the first checkpoint.
    void ReSpawn();
    /// Side push away from a wall the ship is steering away from; only then is that side probed.
    void MyTranslate(float dir);
    void AdjustStartingPosition(Node* startingPoint);
    void ControllsState(bool controlsState);
    /// Activates or deactivates every afterburner emitter of the ship.
    void TurnOnTurboParticles(bool val);

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEntered(Collider& other) override;

private:
    void playCheckpointSound();
    void handOverToEndCamera();
    void switchProgressTracking();
    void handOverControl();
    void followTurbo();
    bool sideRayHits(const Ref<Node>& from, Vec3 direction) const;
};

} // namespace hr
