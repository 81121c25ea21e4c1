#pragma once
#include "engine/core/Component.h"

namespace hr {

/// A ship's magnet: every coin whose sphere touches the magnet's trigger flies to it.
class Maganet : public Component {
public:
    /// Draw the radius in the level tools.
    bool debug = false;
    /// Only for that drawing; the trigger volume of the ship sets the real reach.
    float radius = 7.5f;
    /// Speed handed to the coins the magnet catches, in metres per second.
    float attractionSpeed = 100;

    void onTriggerEntered(Collider& other) override;
};

} // namespace hr
