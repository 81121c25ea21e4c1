/*
 * Finds the folder the game's data is read from and remembers it for the rest of the run. A folder
 * named on the command line wins over one from the environment, and a named folder is final even
 * when unusable; only without either are places around the binary tried. Failures travel as text
 * in ContentChoice, and chooseContentDirectory logs them. contentDirectory does the lookup on
 * first use if nobody has chosen yet.
 */
#include "content/ContentDirectory.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace hr {
namespace fs = std::filesystem;
namespace {

// Every content folder holds the catalogue, so it tells a content folder from any other.
const fs::path kCatalogue = fs::path("data") / "catalogue.json";

struct Candidate {
    fs::path dir;
    const char* origin;
};

// Why `dir` cannot serve as the content folder; empty when it can.
std::string problemWith(const fs::path& dir) {
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    // Tested before the error code, because a missing path sets that too and would be reported as
    // unreadable.
    if (status.type() == fs::file_type::not_found) return "does not exist";
    if (error) return fmt::format("cannot be read ({})", error.message());
    if (!fs::is_directory(status)) return "is not a folder";
    // Opening the file proves it can be read, which its mere existence would not.
    if (std::ifstream(dir / kCatalogue)) return {};
    if (fs::status(dir / kCatalogue, error).type() == fs::file_type::not_found) {
        return fmt::format("holds no {}", kCatalogue.generic_string());
    }
    return fmt::format("cannot be read ({} does not open)", kCatalogue.generic_string());
}

// True only when the catalogue is definitely absent. One that exists but cannot be examined gives
// false, so lookedUp stops there and reports it.
bool holdsNoCatalogue(const fs::path& dir) {
    std::error_code error;
    return fs::status(dir / kCatalogue, error).type() == fs::file_type::not_found;
}

bool isInside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    // Purely textual, without following links: /b/bin/app in /b gives bin/app, while /bc/app gives
    // ../bc/app and is outside.
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

// The order of the pushes is the order of preference. An unknown binary path yields an empty list.
std::vector<Candidate> lookedUpFolders(const ContentSearch& search) {
    std::vector<Candidate> folders;
    if (search.binary.empty()) return folders;
    const fs::path binaryDir = search.binary.parent_path();
    folders.push_back({binaryDir / "content", "beside the program"});
    if (!search.shareFromBinary.empty()) {
        folders.push_back({(binaryDir / search.shareFromBinary).lexically_normal(), "in the install prefix"});
    }
    if (isInside(search.binary, search.buildTree) && !search.sourceContent.empty()) {
        folders.push_back({search.sourceContent, "in the source tree"});
    }
    return folders;
}

ContentChoice given(const Candidate& candidate) {
    // Made absolute so that a later change of working directory does not move the folder.
    const fs::path dir = fs::absolute(candidate.dir);
    const std::string problem = problemWith(dir);
    if (problem.empty()) return {dir, {}};
    return {{}, fmt::format("content folder {} ({}) {}", dir.string(), candidate.origin, problem)};
}

ContentChoice lookedUp(const std::vector<Candidate>& folders) {
    std::string places;
    for (const Candidate& candidate : folders) {
        if (holdsNoCatalogue(candidate.dir)) {
            places += (places.empty() ? "" : ", ") + candidate.dir.string();
            continue;
        }
        // The first folder with a catalogue decides, even if it turns out unusable; later ones are
        // not tried.
        return given(candidate);
    }
    if (places.empty()) places = "nowhere (the program's own path is unknown)";
    return {{}, fmt::format("no content folder found: looked in {}; pass --content-dir DIR or set "
                            "HOVERRACE_CONTENT_DIR",
                            places)};
}

// Relies on Linux's /proc; where the link cannot be read, the path is empty and the lookup has no
// places to try.
fs::path runningBinary() {
    std::error_code error;
    fs::path binary = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : binary;
}

fs::path environmentDir() {
    const char* value = std::getenv("HOVERRACE_CONTENT_DIR");
    return value ? fs::path(value) : fs::path();
}

ContentSearch thisRun(const fs::path& explicitDir) {
    // Filled by position, so the order must match ContentSearch's fields; several are plain paths
    // that would swap unnoticed.
    return {explicitDir, environmentDir(), runningBinary(), HOVERRACE_SHARE_FROM_BIN, HOVERRACE_BUILD_DIR,
            HOVERRACE_SOURCE_CONTENT_DIR};
}

// No value means no lookup yet; an empty path means the lookup failed.
std::optional<fs::path>& chosen() {
    static std::optional<fs::path> dir;
    return dir;
}

} // namespace

ContentChoice findContentDirectory(const ContentSearch& search) {
    if (!search.explicitDir.empty()) return given({search.explicitDir, "given by --content-dir"});
    if (!search.environmentDir.empty()) return given({search.environmentDir, "given by HOVERRACE_CONTENT_DIR"});
    return lookedUp(lookedUpFolders(search));
}

bool chooseContentDirectory(const fs::path& explicitDir) {
    const ContentChoice choice = findContentDirectory(thisRun(explicitDir));
    if (!choice.error.empty()) Log::error("{}", choice.error);
    // Stored on failure too, so contentDirectory then returns an empty path instead of searching
    // and logging again.
    chosen() = choice.dir;
    return choice.error.empty();
}

fs::path contentDirectory() {
    if (!chosen()) chooseContentDirectory({});
    return *chosen();
}

} // namespace hr
