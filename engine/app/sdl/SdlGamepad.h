#pragma once
#include <array>
#include <string_view>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace hr {

class Input;

/// Game controllers play through the keys the game already reads: the d-pad and the left stick
/// steer (A, D), the south button or the right trigger accelerates (W), the east button or the left
/// trigger brakes (S), the north button hands the ship to the autopilot (G) and Start is Escape.
/// A key stays held while any control that maps to it is held. Controllers are opened as they are
/// plugged in; without the controller subsystem there are simply none.
class SdlGamepad {
public:
    explicit SdlGamepad(Input& input);
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    /// Takes a controller's event; false for any other event.
    bool handle(const SDL_Event& event);
    /// Forgets every held control (the window lost focus and the keys were let go).
    void releaseAll() { held_.fill(false); }

private:
    enum Control { DpadLeft, DpadRight, StickLeft, StickRight, South, RightTrigger, East, LeftTrigger, North, Start, kControls };

    void handleButton(int button, bool down);
    void handleAxis(int axis, int value);
    void set(Control control, bool held);
    /// Whether some held control maps to the key.
    bool holds(std::string_view key) const;

    Input& input_;
    bool ready_ = false;
    std::array<bool, kControls> held_{};
    std::vector<_SDL_GameController*> controllers_;
};

} // namespace hr
