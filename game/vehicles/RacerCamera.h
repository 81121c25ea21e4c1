#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cstdint>

namespace hr {

class RaceShip;

/// Chase-camera rig of the control scene; also the hub through which touch steering reaches the ship.
class RacerCamera : public Component {
public:
    inline static Ref<RacerCamera> Instance;

    Ref<Slider> sensitivitySlider;
    Ref<Text> sensitivityText;
    Ref<Slider> speedSlider;
    /// Shows the followed ship's normalThrust.
    Ref<Text> speedText;
    Ref<Toggle> glow;
    Ref<Toggle> blur;
    Ref<Toggle> autoRace;
    Ref<Toggle> autoPilot;
    Ref<Toggle> assist;
    Ref<RaceShip> raceShip;
    /// The followed object.
    Ref<Node> playerBody;
    /// World-space offset added to the followed position.
    Vec3 offset;
    /// Follow in the physics step instead of the frame step.
    bool usePhysicsStep = false;
    float cameraSmoothTime = 0.001f;
    Vec3 cameraVelocity;
    /// Left/right state of the touch steering: -1, 0 or 1.
    std::int32_t leftRight = 0;

    void AccelInput(int val);
    void TurnInput(int val);
    /// A touch steering value: sets leftRight to its sign (0 keeps it) and steers with it clamped to [-1, 1].
    void TurnInput(float val);
    void ReSpawn();

    void onCreated() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void updateCamera(float dt);
    void showThrust();
    void copyTogglesToControlManager();
};

} // namespace hr
