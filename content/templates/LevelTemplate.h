#pragma once
#include "content/templates/LevelFile.h"
#include "content/templates/ShipTemplate.h"

#include <filesystem>
#include <vector>

namespace hr {

class Node;
class Templates;

/// Builds a whole level on `root`: track, lines, checkpoints, grid with opponents, boosters, coins,
/// drones, decor and the cut-scene, under the names the race code looks for. The level's number
/// picks its own random numbers, so each level has a race of its own for a seed.
void buildLevel(Node& root, const LevelFile& level, int levelNumber, const std::vector<ShipFile>& opponents);

/// Registers "Levels/R1/L1" … "Levels/R1/L<count>" from <folder>/L<n>.json. A file that fails its
/// checks is reported once and its level is left out, so the race falls back to the main menu.
void addLevelTemplates(Templates& templates, const std::filesystem::path& folder, int count,
                       const std::vector<ShipFile>& opponents);

} // namespace hr
