/*
 * Translates SDL key codes to the names Input uses, trying the letter, digit and keypad ranges
 * before a switch over the remaining keys. The returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "engine/app/sdl/SdlKeyNames.h"

#include "engine/input/KeyNames.h"

#include <SDL.h>

namespace hr {
namespace {

constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::string_view keypadDigit(SDL_Keycode key) {
    if (key == SDLK_KP_0) return kDigits[0];
    // SDL numbers the keypad from 1 to 9 with 0 after them, so 0 is tested apart. Keypad 7 is six
    // past keypad 1, and the added 1 gives index 7.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kDigits[key - SDLK_KP_1 + 1];
    return {};
}

} // namespace

std::string_view keyNameFor(std::int32_t sdlKeycode) {
    const SDL_Keycode key = sdlKeycode;
    // SDL's letter codes are the lower-case characters in a row, so SDLK_c is index 2, "C".
    if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
    if (key >= SDLK_0 && key <= SDLK_9) return kDigits[key - SDLK_0];
    if (const std::string_view digit = keypadDigit(key); !digit.empty()) return digit;
    switch (key) {
    case SDLK_ESCAPE: return "Escape";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_DELETE: return "Delete";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "Shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "Control";
    case SDLK_LALT:
    case SDLK_RALT: return "Alt";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    default: return {};
    }
}

} // namespace hr
