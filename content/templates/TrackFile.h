#pragma once
#include "content/templates/TrackGeometry.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace hr {

/// Reads a track object of a level file: {"width", "wallHeight", "points": [{"x","y","z","width","bank","gap"}]}.
/// On bad input returns false and says which field is wrong in `error`.
bool readTrackLayout(const nlohmann::json& track, TrackLayout& layout, std::string& error);

/// Reads the track of a level file; false with the reason in `error` for any fault of the file.
bool readTrackFile(const std::filesystem::path& file, TrackLayout& layout, std::string& error);

} // namespace hr
