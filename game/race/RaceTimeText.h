#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace hr {

/// A race time as the clock shows it, "{0:00}:{1:00.00}": whole minutes, then seconds with
/// hundredths (75.456 s reads 01:15.46). The time is rounded to hundredths before it is split, so
/// 59.996 s reads 01:00.00. Formatted in place, so the clock allocates nothing.
class RaceTimeText {
public:
    explicit RaceTimeText(float seconds);

    /// The time the text shows, in seconds: rounded to hundredths, negative and unknown times as 0.
    static double Rounded(float seconds);

    std::string_view view() const { return {text_.data(), size_}; }

private:
    std::array<char, 32> text_{};
    std::size_t size_ = 0;
};

} // namespace hr
