#pragma once
#include "game/data/GameSettings.h"

namespace hr {

/// The built-in catalogue: complete and valid, used when the catalogue file cannot be.
GameSettings defaultCatalogue();

} // namespace hr
