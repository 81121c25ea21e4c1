#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace hr {

/// The names of the keys the game knows; backends and scripts speak in these names.
inline constexpr std::array<std::string_view, 51> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Escape", "Space", "Return", "Tab", "Backspace", "Delete", "Left", "Right", "Up", "Down",
    "Shift", "Control", "Alt", "PageUp", "PageDown"};

inline constexpr int kNoKey = -1;

constexpr char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (toLowerAscii(a[i]) != toLowerAscii(b[i])) return false;
    }
    return true;
}

// The letters and then the digits open the list, in order: a one-character name needs no search.
inline constexpr std::size_t kFirstDigitKey = 26;
inline constexpr std::size_t kFirstNamedKey = 36;
static_assert(kKeyNames[0] == "A" && kKeyNames[kFirstDigitKey - 1] == "Z" && kKeyNames[kFirstDigitKey] == "0" &&
              kKeyNames[kFirstNamedKey - 1] == "9" && kKeyNames[kFirstNamedKey].size() > 1);

/// Index of a key name in kKeyNames, ignoring case ("w" is "W"); kNoKey for an unknown name.
constexpr int keyIndex(std::string_view name) {
    if (name.size() == 1) {
        const char c = toLowerAscii(name[0]);
        if (c >= 'a' && c <= 'z') return c - 'a';
        if (c >= '0' && c <= '9') return static_cast<int>(kFirstDigitKey) + (c - '0');
        return kNoKey;
    }
    for (std::size_t i = kFirstNamedKey; i < kKeyNames.size(); ++i) {
        if (equalsIgnoringCase(kKeyNames[i], name)) return static_cast<int>(i);
    }
    return kNoKey;
}

} // namespace hr
