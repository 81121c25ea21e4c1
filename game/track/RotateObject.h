#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

#include <cstdint>

namespace hr {

/// The garage's turntable: turns the displayed ship slowly, and with the player's finger while it
/// drags on the turntable area of the ship screen.
class RotateObject : public Component {
public:
    float rotationSpeed = 5; // degrees per second
    std::int32_t xDir = 1;
    Vec2 prevPos{0, 0}; // screen pixels

    void onFrame() override;

private:
    void turn(float degrees);
};

} // namespace hr
