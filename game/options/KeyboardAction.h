#pragma once
#include "engine/input/KeyBindings.h"

#include <array>
#include <cstddef>

namespace hr {

/// The keyboard actions a player can move to other keys, in the order the settings screen lists them.
enum KeyboardAction : std::size_t { kSteerLeft, kSteerRight, kAccelerate, kBrake, kAutopilot, kCamera, kPause, kKeyboardActionCount };

/// Each with its default key and the game controller's buttons for it, which do not move with the key.
inline constexpr std::array<KeyAction, kKeyboardActionCount> kKeyboardActions = {{
    {"SteerLeft", "A", padButtons({PadButton::DpadLeft, PadButton::StickLeft})},
    {"SteerRight", "D", padButtons({PadButton::DpadRight, PadButton::StickRight})},
    {"Accelerate", "W", padButtons({PadButton::RightTrigger, PadButton::A})},
    {"Brake", "S", padButtons({PadButton::LeftTrigger, PadButton::B})},
    {"Autopilot", "G", padButtons({PadButton::X})},
    {"Camera", "C", padButtons({PadButton::Y})},
    {"Pause", "Escape", padButtons({PadButton::Start})},
}};

/// How the settings screen names each action, in the same order.
inline constexpr std::array<std::string_view, kKeyboardActionCount> kKeyboardActionLabels = {
    "STEER LEFT", "STEER RIGHT", "ACCELERATE", "BRAKE", "AUTOPILOT", "CAMERA", "PAUSE"};

/// M ends the race at once and stays where it is.
inline constexpr std::string_view kReservedRaceKey = "M";

} // namespace hr
