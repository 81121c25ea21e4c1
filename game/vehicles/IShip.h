#pragma once
#include "engine/math/Vec3.h"

namespace hr {

class Node;

/// What side walls, turbo pads and the position display ask of a ship's flight component.
class IShip {
public:
    virtual ~IShip() = default;

    /// The visible body, the child that banks into turns.
    virtual Node* ShipBody() const = 0;
    virtual void Turbo_On() = 0;
    virtual void Turbo_Off() = 0;
    /// The ship scrapes a wall; hitNormal is the contact normal, pointing from the ship into the wall.
    virtual void SlowDown(Vec3 hitNormal) = 0;
    /// The thrust pushing the ship as a share of its full thrust: 0 idle, 1 full, more in a turbo.
    virtual float engineLoad() const = 0;
};

} // namespace hr
