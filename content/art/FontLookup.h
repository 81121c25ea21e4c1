#pragma once
#include "engine/render/gl/FontFiles.h"

#include <filesystem>
#include <span>

namespace hr {

/// The first of the candidate files that exists, or an empty path.
std::filesystem::path firstExisting(std::span<const std::filesystem::path> candidates);

/// The UI fonts from the system's font packages, each the first that exists of a fixed list;
/// an empty path where none does (the renderer then falls back).
FontFiles findUiFonts();

} // namespace hr
