// Draws the game's icon into PNG files at build time: hoverrace-icon SIZE FILE [SIZE FILE ...].
#include "IconPainter.h"
#include "engine/core/Log.h"
#include "engine/render/gl/PngFile.h"

#include <charconv>
#include <string_view>

namespace {

constexpr int kLargestSize = 1024;

// The number must fill the whole text: "64px" stops at the p and is refused, as is a value too
// large for int.
bool parseSize(std::string_view text, int& size) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() && size > 0 && size <= kLargestSize;
}

} // namespace

int main(int argc, char** argv) {
    // argc includes the program's name, so complete pairs make it odd.
    if (argc < 3 || argc % 2 == 0) {
        hr::Log::error("usage: hoverrace-icon SIZE FILE [SIZE FILE ...]");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        int size = 0;
        // Sizes are checked pair by pair, so files from earlier pairs are already written when a
        // later one fails.
        if (!parseSize(argv[i], size)) {
            hr::Log::error("hoverrace-icon: size {} is not a whole number from 1 to {}", argv[i], kLargestSize);
            return 2;
        }
        if (!hr::writePng(argv[i + 1], size, size, hr::IconPainter::paint(size), false)) return 1;
    }
    return 0;
}
