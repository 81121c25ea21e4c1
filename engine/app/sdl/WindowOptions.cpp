/*
 * Parses a window size by splitting at the first x and checking each side alone.
 */
#include "engine/app/sdl/WindowOptions.h"

#include <charconv>

namespace hr {
namespace {

constexpr int kSmallest = 64;
constexpr int kLargest = 16384;

bool parseSide(std::string_view text, int& side) {
    // The whole text must be digits in range: "1280x720x3" fails because the second side stops at
    // its x.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= kSmallest && side <= kLargest;
}

} // namespace

bool parseWindowSize(std::string_view text, int& width, int& height) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseSide(text.substr(0, cross), w) || !parseSide(text.substr(cross + 1), h)) return false;
    // Written only once both sides pass, so a failure leaves the caller's values alone.
    width = w;
    height = h;
    return true;
}

} // namespace hr
