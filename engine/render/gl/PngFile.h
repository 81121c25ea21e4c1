#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace hr {

/// Writes 8-bit RGBA pixels as a PNG, creating the folder if needed; rows may run bottom to top
/// (as GL reads them). False, with a log line, when it cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba, bool bottomUp);

} // namespace hr
