#pragma once
#include "content/templates/TrackGeometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace hr {

/// Reads a track object of a level file: {"width", "wallHeight", "points": [{"x","y","z","width","bank","gap"}]}.
/// On bad input returns false and says which field is wrong in `error`.
bool readTrackLayout(const nlohmann::json& track, TrackLayout& layout, std::string& error);

} // namespace hr
