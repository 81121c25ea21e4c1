#pragma once
#include "content/art/ShipModel.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hr {

/// What a ship file (content/data/ships/<n>.json) holds: its look and its physics body.
struct ShipFile {
    std::string name = "Ship";
    ShipShape shape;
    float mass = 100;
    float drag = 1.6f;
    float angularDrag = 4;
    /// The catalogue's hover height of this ship: opponents built from it hover there, near the
    /// player's ship, so that two ships meet side to side instead of one sliding under the other.
    float hoverHeight = 3;
};

/// Reads a ship file; on bad input returns false and names the field in `error`.
bool readShipFile(const std::filesystem::path& file, ShipFile& ship, std::string& error);

/// Reads <folder>/1.json … <count>.json; a bad file is reported once and that ship keeps the built-in look.
std::vector<ShipFile> readShipFiles(const std::filesystem::path& folder, int count);

} // namespace hr
