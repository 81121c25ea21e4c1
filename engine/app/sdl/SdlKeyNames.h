#pragma once
#include <cstdint>
#include <string_view>

namespace hr {

/// The Input key name of an SDL key code (by the key's label in the current layout; the keypad's
/// digits and Enter count as the main ones); empty for keys the game does not know.
std::string_view keyNameFor(std::int32_t sdlKeycode);

} // namespace hr
