#include "game/race/RaceTimeText.h"

#include "engine/core/DecimalText.h"

#include <cmath>

namespace hr {
namespace {

// NaN, infinite, zero and negative times all give 0.
long long hundredths(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? std::llround(static_cast<double>(seconds) * 100) : 0;
}

} // namespace

double RaceTimeText::Rounded(float seconds) { return static_cast<double>(hundredths(seconds)) / 100; }

// Rounded once, then split, so the seconds can never read 60.
RaceTimeText::RaceTimeText(float seconds) {
    const long long total = hundredths(seconds);
    const long long minutes = total / 6000;
    const long long rest = total % 6000;
    // "{:02}:{:02}.{:02}", 28 characters at the very most.
    char* end = writeWhole(text_.data(), minutes, 2);
    *end++ = ':';
    end = writeWhole(end, rest / 100, 2);
    *end++ = '.';
    end = writeWhole(end, rest % 100, 2);
    size_ = static_cast<std::size_t>(end - text_.data());
}

} // namespace hr
