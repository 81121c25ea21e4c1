#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace hr {

/// Data and script files are small; anything larger is a mistake and is refused rather than read.
inline constexpr std::size_t kMostTextFileBytes = 16u << 20;

/// Reads a whole file into `text`. Every failure (missing, unreadable, a directory, a read error,
/// larger than `mostBytes`) gives false and a short reason in `error`; nothing throws.
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error,
                  std::size_t mostBytes = kMostTextFileBytes);

/// `text` itself when it has at most `most` characters, else its first `most` and how long it was,
/// so a huge damaged line or token never makes a huge message.
std::string shortened(std::string_view text, std::size_t most = 80);

} // namespace hr
