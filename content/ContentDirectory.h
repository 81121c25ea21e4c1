#pragma once
#include <filesystem>
#include <string>

namespace hr {

/// Everything the content folder lookup goes by; empty paths are simply not there.
struct ContentSearch {
    std::filesystem::path explicitDir;    ///< --content-dir
    std::filesystem::path environmentDir; ///< $HOVERRACE_CONTENT_DIR
    std::filesystem::path binary;         ///< the running program
    std::filesystem::path shareFromBinary; ///< the install prefix's share/hoverrace, relative to the binary's folder
    std::filesystem::path buildTree;      ///< the build folder the program was built in
    std::filesystem::path sourceContent;  ///< the source tree's content folder
};

/// The content folder found, or one line saying why there is none.
struct ContentChoice {
    std::filesystem::path dir;
    std::string error;
};

/// Looks, in order, at the explicit folder, the environment's, `content` beside the binary, the install
/// prefix's share/hoverrace and, only for a binary inside the build tree, the source tree's content.
/// A folder given by name must be usable; one found by looking is skipped when it holds no catalogue.
ContentChoice findContentDirectory(const ContentSearch& search);

/// Chooses this run's content folder from `explicitDir`, the environment and the running binary;
/// false after one error line when there is none.
bool chooseContentDirectory(const std::filesystem::path& explicitDir);

/// This run's content folder (looked up without an explicit folder when none was chosen yet).
std::filesystem::path contentDirectory();

} // namespace hr
