#include "engine/app/sdl/SdlGamepad.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>

namespace hr {
namespace {

constexpr std::array<std::string_view, 10> kKeyOf = {"A", "D", "A", "D", "W", "W", "S", "S", "G", "Escape"};
// A stick pushed past the first steers and lets go inside the second, so a resting thumb does not flicker.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;
constexpr int kTriggerPress = 12000;

} // namespace

SdlGamepad::SdlGamepad(Input& input) : input_(input) {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Log::info("No game controllers: {}", SDL_GetError());
}

SdlGamepad::~SdlGamepad() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepad::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = ready_ ? SDL_GameControllerOpen(event.cdevice.which) : nullptr) {
            controllers_.push_back(controller);
            Log::info("Game controller: {}", SDL_GameControllerName(controller));
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
            SDL_GameControllerClose(controller);
            std::erase(controllers_, controller);
        }
        for (int control = 0; control < kControls; ++control) set(static_cast<Control>(control), false);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: handleButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN); return true;
    case SDL_CONTROLLERAXISMOTION: handleAxis(event.caxis.axis, event.caxis.value); return true;
    default: return false;
    }
}

void SdlGamepad::handleButton(int button, bool down) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: set(DpadLeft, down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: set(DpadRight, down); break;
    case SDL_CONTROLLER_BUTTON_A: set(South, down); break;
    case SDL_CONTROLLER_BUTTON_B: set(East, down); break;
    case SDL_CONTROLLER_BUTTON_Y: set(North, down); break;
    case SDL_CONTROLLER_BUTTON_START: set(Start, down); break;
    default: break;
    }
}

void SdlGamepad::handleAxis(int axis, int value) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        set(StickLeft, value < -(held_[StickLeft] ? kStickRelease : kStickPress));
        set(StickRight, value > (held_[StickRight] ? kStickRelease : kStickPress));
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: set(RightTrigger, value > kTriggerPress); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: set(LeftTrigger, value > kTriggerPress); break;
    default: break;
    }
}

void SdlGamepad::set(Control control, bool held) {
    if (held_[control] == held) return;
    const std::string_view key = kKeyOf[control];
    const bool keyWasHeld = holds(key);
    held_[control] = held;
    if (holds(key) != keyWasHeld) input_.setKey(key, !keyWasHeld);
}

bool SdlGamepad::holds(std::string_view key) const {
    for (int control = 0; control < kControls; ++control) {
        if (held_[control] && kKeyOf[control] == key) return true;
    }
    return false;
}

} // namespace hr
