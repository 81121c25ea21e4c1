#pragma once
#include "engine/core/Engine.h"

#include <filesystem>

namespace hr {

/// Engine options whose settings store lives in `file`, so a test can read back what reached the disk.
inline EngineOptions settingsIn(const std::filesystem::path& file) {
    EngineOptions options;
    options.settingsFile = file;
    return options;
}

} // namespace hr
