#pragma once
#include "engine/math/Vec3.h"

namespace hr {

class Node;
class RigidBody;

/// What touching a side wall does to a ship, whoever flies it.
namespace WallScrape {

/// The thrust a scrape leaves: pulled a step towards the thrust a ship keeps against a wall.
float slowedThrust(float thrustForce, float collideThrust);

/// Pushes the ship back off the wall and, when it is flying into it, turns its nose a little
/// along it. The normal points from the ship into the wall.
void bounce(RigidBody& body, const Node& ship, Vec3 hitNormal);

} // namespace WallScrape
} // namespace hr
