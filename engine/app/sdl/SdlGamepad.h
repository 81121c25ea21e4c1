#pragma once
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace hr {

class Gamepads;

/// Game controllers through SDL's controller API, hot-plugged: each is opened as it arrives and
/// reported to the engine's pads under its instance id, its buttons, d-pad, left stick and triggers
/// by the engine's names; an unplugged one lets go of what it held. Without the controller
/// subsystem there are simply none.
class SdlGamepad {
public:
    explicit SdlGamepad(Gamepads& pads);
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    /// Takes a controller's event; false for any other event.
    bool handle(const SDL_Event& event);

private:
    void added(int deviceIndex);
    void removed(int instanceId);

    Gamepads& pads_;
    bool ready_ = false;
    std::vector<_SDL_GameController*> controllers_;
};

} // namespace hr
