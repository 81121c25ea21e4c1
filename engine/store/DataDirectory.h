#pragma once
#include <filesystem>
#include <string_view>

namespace hr {

/// The settings store's file name inside the data folder.
inline constexpr std::string_view kSettingsFileName = "settings.db";

/// The folder for saved data: `overrideDir` when given, else $XDG_DATA_HOME/hoverrace,
/// else $HOME/.local/share/hoverrace.
std::filesystem::path dataDirectory(const std::filesystem::path& overrideDir);

} // namespace hr
