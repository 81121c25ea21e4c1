#pragma once
#include "content/templates/ShipFile.h"

#include <vector>

namespace hr {

class Node;
class Templates;

/// The player's ship flies from the keyboard and the autopilot; an opponent only by its autopilot.
enum class ShipRole { Player, Opponent };

/// Builds a whole ship on `root`: body, colliders, magnet, afterburners, engine sound, probes and
/// the flight, driver and tracking components its role needs.
void buildShip(Node& root, const ShipFile& ship, ShipRole role);

/// Registers "Vehicles/1" … "Vehicles/<n>", one for each ship file, as the player's ships.
void addShipTemplates(Templates& templates, const std::vector<ShipFile>& ships);

} // namespace hr
