/*
 * Chooses the folder for saved data by taking the first usable candidate: the caller's override as
 * given, then the two environment variables, then a folder relative to the working directory. It
 * only computes a path and creates nothing on disk.
 */
#include "engine/store/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace hr {
namespace {

constexpr const char* kFolderName = "hoverrace";

// Empty when unset; relative values are ignored, as the XDG rules ask.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    // A variable set to nothing yields an empty path, which is not absolute and therefore counts
    // as unset.
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

std::filesystem::path dataDirectory(const std::filesystem::path& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    if (auto xdg = absoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / kFolderName;
    if (auto home = absoluteFromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / kFolderName;
    Log::warn("Settings: neither XDG_DATA_HOME nor HOME is set; saving under ./{}", kFolderName);
    return kFolderName;
}

} // namespace hr
