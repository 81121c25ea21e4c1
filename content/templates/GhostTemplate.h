#pragma once
#include "content/templates/ShipTemplate.h"

#include <vector>

namespace hr {

class Templates;

/// Registers "Ghosts/1" … "Ghosts/<n>": each ship's body alone, see-through and faintly glowing,
/// with no body, collider or driver, for the ghost of the best run.
void addGhostTemplates(Templates& templates, const std::vector<ShipFile>& ships);

} // namespace hr
