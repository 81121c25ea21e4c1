/*
 * Turns a time in seconds into clock text held in the object itself; the text and the rounded
 * number both come from one count of whole hundredths, so they cannot disagree.
 */
#include "game/race/RaceTimeText.h"

#include <fmt/format.h>

#include <algorithm>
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
    const auto written = fmt::format_to_n(text_.data(), text_.size(), "{:02}:{:02}.{:02}", minutes, rest / 100, rest % 100);
    size_ = std::min(written.size, text_.size());
}

} // namespace hr
