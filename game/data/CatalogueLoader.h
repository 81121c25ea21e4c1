#pragma once
#include "game/data/DefaultCatalogue.h"
#include "game/data/GameSettings.h"

#include <filesystem>

namespace hr {

/// Reads and validates a catalogue file; on any fault logs one error line naming the file,
/// the entry and the field, and returns the built-in catalogue instead.
GameSettings loadCatalogue(const std::filesystem::path& file);

} // namespace hr
