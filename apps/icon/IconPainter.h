#pragma once
#include <cstdint>
#include <vector>

namespace hr {

/// Draws the game's icon: a ship over a glowing track loop on a dark rounded tile.
class IconPainter {
public:
    /// RGBA pixels of a size × size icon, rows top to bottom, transparent around the tile.
    static std::vector<std::uint8_t> paint(int size);
};

} // namespace hr
