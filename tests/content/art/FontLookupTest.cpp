/*
 * Checks that firstExisting returns the earliest candidate that is an existing file, whatever the
 * order of the list, and an empty path when there is none.
 */
#include "content/art/FontLookup.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hr {
namespace {

TEST(FontLookupTest, TheFirstFileThatExistsWins) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "hoverrace-fonts";
    std::filesystem::create_directories(dir);
    const std::filesystem::path present = dir / "present.ttf";
    const std::filesystem::path second = dir / "second.ttf";
    // A single letter is no font, so these cases hold only while the lookup goes by the file's
    // presence and not its content.
    std::ofstream(present) << "x";
    std::ofstream(second) << "x";
    const std::filesystem::path missing = dir / "missing.ttf";
    const struct {
        std::vector<std::filesystem::path> candidates;
        std::filesystem::path found;
    } cases[] = {
        {{missing, present, second}, present},
        {{second, present}, second},
        {{missing, dir}, {}}, // a folder is not a font file
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(firstExisting(c.candidates), c.found);
}

} // namespace
} // namespace hr
