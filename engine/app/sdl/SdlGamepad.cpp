/*
 * Opens controllers as SDL announces them and passes their buttons and axes on to the engine's
 * Gamepads in the engine's own terms. An arrival carries a device index, while every later event
 * carries the instance id, and that id is what the pads are keyed by. The opened handles are kept
 * in a list so that each is closed once, on removal or at destruction.
 */
#include "engine/app/sdl/SdlGamepad.h"

#include "engine/core/Log.h"
#include "engine/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace hr {
namespace {

// Buttons without an engine counterpart give nullopt, and handle then drops them.
std::optional<PadButton> padButtonOf(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
    }
}

// The right stick is left out, so its motion never reaches the pads.
std::optional<PadAxis> padAxisOf(int axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

// SDL's axes run to ±32767 with the stick's y growing downwards; the engine's stick is up-positive.
float axisValue(PadAxis axis, int raw) {
    // A raw 16384 comes out as about 0.5, or about -0.5 on LeftY, where SDL's positive means down.
    const float value = static_cast<float>(raw) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX);
    return axis == PadAxis::LeftY ? -value : value;
}

} // namespace

SdlGamepad::SdlGamepad(Gamepads& pads) : pads_(pads) {
    // A failure here is not fatal: added then opens nothing and the list stays empty.
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Log::info("No game controllers: {}", SDL_GetError());
}

SdlGamepad::~SdlGamepad() {
    // The handles belong to the subsystem, so they are closed before it is shut down.
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepad::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = padButtonOf(event.cbutton.button)) {
            pads_.setButton(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        // True even when the button has no mapping, so the caller does not look at a controller
        // event again.
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = padAxisOf(event.caxis.axis)) pads_.setAxis(event.caxis.which, *axis, axisValue(*axis, event.caxis.value));
        return true;
    default: return false;
    }
}

void SdlGamepad::added(int deviceIndex) {
    // Opening a device that is already open returns the same pointer and raises its count, which
    // is how the check below recognises a duplicate.
    SDL_GameController* controller = ready_ ? SDL_GameControllerOpen(deviceIndex) : nullptr;
    if (!controller) return;
    // A controller heard of twice is held once (SDL counts each open).
    if (std::ranges::find(controllers_, controller) != controllers_.end()) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_.push_back(controller);
    Log::info("Game controller: {}", SDL_GameControllerName(controller));
}

void SdlGamepad::removed(int instanceId) {
    // The lookup finds only controllers still open. The pads are told below either way, so nothing
    // stays pressed for an id that is gone.
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(instanceId)) {
        SDL_GameControllerClose(controller);
        std::erase(controllers_, controller);
        Log::info("Game controller gone: {}", instanceId);
    }
    pads_.remove(instanceId);
}

} // namespace hr
