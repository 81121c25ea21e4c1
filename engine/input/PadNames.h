#pragma once
#include "engine/input/KeyNames.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace hr {

/// The buttons of a game controller, laid out as the common pad is (A south, B east, X west, Y
/// north). The stick's four directions and the two triggers count as buttons too: they are held
/// while pushed past a threshold.
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    StickUp, StickDown, StickLeft, StickRight,
    LeftTrigger, RightTrigger,
};

inline constexpr std::array<std::string_view, 18> kPadButtonNames = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
    "StickUp", "StickDown", "StickLeft", "StickRight",
    "LeftTrigger", "RightTrigger"};

/// A pad's analogue controls: the left stick (-1..1, right and up positive) and the triggers (0..1).
enum class PadAxis : std::uint8_t { LeftX, LeftY, LeftTrigger, RightTrigger };

inline constexpr std::array<std::string_view, 4> kPadAxisNames = {"LeftX", "LeftY", "LeftTrigger", "RightTrigger"};

/// A set of pad buttons, one bit each.
using PadButtons = std::uint32_t;

constexpr PadButtons padBit(PadButton button) { return PadButtons{1} << static_cast<unsigned>(button); }

constexpr PadButtons padButtons(std::initializer_list<PadButton> buttons) {
    PadButtons set = 0;
    for (PadButton button : buttons) set |= padBit(button);
    return set;
}

/// Index of a name among the names, ignoring case; kNoKey for an unknown name.
template <std::size_t N>
constexpr int nameIndex(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (equalsIgnoringCase(names[i], name)) return static_cast<int>(i);
    }
    return kNoKey;
}

} // namespace hr
