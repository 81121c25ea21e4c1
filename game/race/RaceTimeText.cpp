#include "game/race/RaceTimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hr {

// Minutes from the whole seconds in integer arithmetic; the seconds are the remainder, rounded to hundredths.
RaceTimeText::RaceTimeText(float seconds) {
    const int minutes = static_cast<int>(seconds) / 60;
    const float rest = std::fmod(seconds, 60.0f);
    const auto written = fmt::format_to_n(text_.data(), text_.size(), "{:02}:{:05.2f}", minutes, rest);
    size_ = std::min(written.size, text_.size());
}

} // namespace hr
