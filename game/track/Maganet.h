#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace hr {

class Coin;

/// A ship's magnet: every coin that comes within its reach flies to it. Coins test the magnets
/// themselves, with a plain distance check, instead of a trigger volume riding on every ship.
class Maganet : public Component {
public:
    /// Draw the radius in the level tools.
    bool debug = false;
    /// Reach in metres from the magnet's node; the coin's own radius adds to it.
    float radius = 7.5f;
    /// Speed handed to the coins the magnet catches, in metres per second.
    float attractionSpeed = 100;

    /// The active magnets of every engine, in the order they became active.
    static const std::vector<Maganet*>& active();

    /// Sends the coin flying to this magnet; a coin already flying to another changes course.
    void attract(Coin& coin);

    void onActivated() override;
    void onDeactivated() override;
};

} // namespace hr
