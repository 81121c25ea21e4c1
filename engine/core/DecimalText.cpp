#include "engine/core/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace hr {
namespace {

// Anything longer is no number a data file or a script means.
constexpr std::size_t kLongestNumber = 64;

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// [-] digits [. digits] [e|E [+|-] digits], with a digit before or after the point.
bool isPlainDecimal(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = skipDigits(text, at);
    std::size_t end = whole;
    if (end < text.size() && text[end] == '.') end = skipDigits(text, end + 1);
    const std::size_t mantissaDigits = end - at - (end > whole ? 1 : 0);
    if (mantissaDigits == 0) return false;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        at = end + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        end = skipDigits(text, at);
        if (end == at) return false;
    }
    return end == text.size();
}

} // namespace

std::optional<double> parseDecimal(std::string_view text) {
    if (text.size() > kLongestNumber || !isPlainDecimal(text)) return std::nullopt;
    char buffer[kLongestNumber + 1];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    // strtod's decimal point follows the C locale, which the game never changes from "C".
    errno = 0;
    const double value = std::strtod(buffer, nullptr);
    if (errno == ERANGE) return std::nullopt; // beyond a double, or too small to tell from 0
    return value;
}

char* writeWhole(char* out, long long value, int width) {
    // The magnitude as unsigned, so the most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) *out++ = '-';
    for (int pad = width - count - (value < 0 ? 1 : 0); pad > 0; --pad) *out++ = '0';
    while (count > 0) *out++ = digits[--count];
    return out;
}

} // namespace hr
