#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"

namespace hr {

/// Measures the player's ship speed and shows it in km/h.
class SpeedoMeter : public Component {
public:
    /// The player's physics body, looked up lazily.
    Ref<RigidBody> _player;
    Ref<Text> speedText;
    /// The last measured speed in km/h.
    float Speed = 0;

    void onFrame() override;

private:
    void writeLabel(double kmh);
};

} // namespace hr
