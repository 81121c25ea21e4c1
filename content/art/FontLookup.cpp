/*
 * Picks the interface's font files from fixed system paths. findUiFonts() lists the candidates in
 * order of preference and firstExisting() takes the first that is a regular file.
 */
#include "content/art/FontLookup.h"

#include "engine/core/Log.h"

#include <array>
#include <system_error>

namespace hr {
namespace {

const std::filesystem::path kRobotoDir = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF";
const std::filesystem::path kDejaVuDir = "/usr/share/fonts/truetype/dejavu";

} // namespace

std::filesystem::path firstExisting(std::span<const std::filesystem::path> candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        // With an error code passed in, an unreadable path counts as missing instead of throwing,
        // and the search goes on.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

FontFiles findUiFonts() {
    // Roboto comes before DejaVu. Regular and bold are looked up separately, so they can come from
    // different families.
    const std::array regular{kRobotoDir / "Roboto-Regular.ttf", kDejaVuDir / "DejaVuSans.ttf"};
    const std::array bold{kRobotoDir / "Roboto-Bold.ttf", kDejaVuDir / "DejaVuSans-Bold.ttf"};
    FontFiles fonts{firstExisting(regular), firstExisting(bold)};
    if (fonts.regular.empty()) Log::warn("No UI font found (fonts-roboto or fonts-dejavu-core); using the built-in one");
    return fonts;
}

} // namespace hr
