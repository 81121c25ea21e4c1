#pragma once
#include "engine/input/Gamepads.h"
#include "engine/input/KeyNames.h"
#include "engine/input/Pointer.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace hr {

/// Keyboard, axis, game controller and pointer state of the current frame (filled by a backend or a script).
class Input {
public:
    Input();

    // Keys by name, case-insensitive; an unknown name reads as not pressed.
    /// The key is held down.
    bool key(std::string_view name) const;
    /// The key went down this frame.
    bool keyDown(std::string_view name) const;
    /// The key went up this frame.
    bool keyUp(std::string_view name) const;
    /// Some key went down this frame (the player is on the keyboard).
    bool anyKeyDown() const;
    /// Presses or releases a key; false (and no change) for an unknown name.
    bool setKey(std::string_view name, bool down);
    static bool isKeyName(std::string_view name) { return keyIndex(name) != kNoKey; }
    /// Some key other than those named went down this frame.
    bool anyKeyDownExcept(std::initializer_list<std::string_view> names) const;

    /// One key change of this frame: the key's index among the key names, and whether it went down.
    struct KeyAction {
        int key;
        bool down;
    };
    /// This frame's key changes in the order they happened.
    const std::vector<KeyAction>& keyActions() const { return keyActions_; }

    /// "Vertical" (W/Up +1, S/Down -1) or "Horizontal" (D/Right +1, A/Left -1); both or neither give 0,
    /// an unknown axis 0.
    float axisRaw(std::string_view axis) const;

    // Pointers: the mouse is id 0, each touch its own id; positions in screen pixels, origin bottom-left.
    void pointerDown(int id, Vec2 position);
    /// Moves a pointer; an unknown id starts hovering there (a mouse that moves without a press).
    void pointerMove(int id, Vec2 position);
    /// Releases a held pointer; an unknown or released id is ignored.
    void pointerUp(int id, Vec2 position);

    const std::vector<Pointer>& pointers() const { return pointers_; }
    /// The pointer with that id, or null.
    const Pointer* pointer(int id) const;
    bool pointerHeld(int id) const;
    bool pointerPressedThisFrame(int id) const;
    bool pointerReleasedThisFrame(int id) const;
    /// Some pointer went down this frame.
    bool anyPointerDown() const;
    /// Some pointer is held.
    bool anyPointerHeld() const;
    /// The first pointer that is held or changed this frame, else the mouse; null when there is none.
    const Pointer* primaryPointer() const;

    // Mouse shorthands; the only mouse button is 0 (the one that acts as a touch).
    bool mouseButton(int button) const { return button == 0 && pointerHeld(0); }
    bool mouseButtonDown(int button) const { return button == 0 && pointerPressedThisFrame(0); }
    bool mouseButtonUp(int button) const { return button == 0 && pointerReleasedThisFrame(0); }
    Vec2 mousePosition() const;

    /// This frame's pointer changes in the order they happened.
    const std::vector<PointerAction>& pointerActions() const { return actions_; }
    /// Some pointer was pressed this frame (a tap or a click).
    bool anyPointerPressed() const;
    /// Changes at every endFrame, so a reader of pointerActions() knows when the list starts afresh.
    std::uint64_t frameSerial() const { return frameSerial_; }

    /// The game controllers, read as one pad.
    Gamepads& pads() { return pads_; }
    const Gamepads& pads() const { return pads_; }

    /// Releases every held key, pad button and pointer, as when the window loses focus.
    void releaseAll();

    /// Clears this frame's down and up edges; the engine calls it at the end of every frame.
    void endFrame();

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    const KeyState* state(std::string_view name) const;
    Pointer* findPointer(int id);
    Pointer& addPointer(int id);

    std::array<KeyState, kKeyNames.size()> keys_{};
    std::vector<Pointer> pointers_;
    std::vector<PointerAction> actions_;
    std::vector<KeyAction> keyActions_;
    Gamepads pads_;
    std::uint64_t frameSerial_ = 0;
};

} // namespace hr
