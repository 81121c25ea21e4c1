#pragma once
#include <optional>
#include <string_view>

namespace hr {

/// The value of a whole text that is a plain decimal number ("-12", "0.5", ".5", "3e-2"), read the
/// same in every locale; nothing for anything else (a sign of +, spaces, "inf", "nan", hexadecimal,
/// or a value beyond a double either way). Standard libraries without floating-point from_chars (the browser
/// build's) read numbers through this.
std::optional<double> parseDecimal(std::string_view text);

/// Writes a whole number in decimal at `out`, padded with zeros after any sign to `width` characters
/// (as "{:0N}" formats it), and returns the end of what it wrote: at most 20 characters beyond the
/// padding. The per-frame labels (the race clock, the speed) write with it instead of parsing a format.
char* writeWhole(char* out, long long value, int width = 1);

} // namespace hr
