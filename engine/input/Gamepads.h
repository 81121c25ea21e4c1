#pragma once
#include "engine/input/PadDevice.h"
#include "engine/input/PadNames.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace hr {

/// The game controllers of the current frame, each by an id of the backend's (or a script's)
/// choosing, read as one pad: a button is held while any pad holds it, so two pads in two hands
/// do not fight. A pad comes into being with its first change and lets go of all it held when removed.
class Gamepads : public PadDevice {
public:
    /// One change made to the pads this frame; made again in order, the changes give the same pads.
    struct Change {
        enum class Kind : std::uint8_t { Button, Axis, Remove };
        Kind kind = Kind::Button;
        int pad = 0;
        /// The button's or the axis's index.
        std::uint8_t control = 0;
        bool down = false;
        float value = 0;
    };

    Gamepads();

    /// Presses or releases a button of the pad.
    void setButton(int pad, PadButton button, bool down);
    /// By name ("A", "DpadLeft", "StickLeft"…, any case); false (and no change) for an unknown name.
    bool setButton(int pad, std::string_view name, bool down) override;
    /// Moves an analogue control (values beyond its range are clamped); the stick holds the
    /// direction it is pushed past half way, until it comes back inside a quarter, and a trigger
    /// holds its button past three eighths, so a resting thumb does not flicker.
    void setAxis(int pad, PadAxis axis, float value);
    /// By name ("LeftX", "LeftY", "LeftTrigger", "RightTrigger"); false for an unknown name.
    bool setAxis(int pad, std::string_view name, float value) override;
    /// The pad is gone (unplugged): what it held is let go.
    void remove(int pad) override;
    /// Every pad lets go of everything, as when the window loses focus.
    void releaseAll();

    bool held(PadButton button) const { return (held_ & padBit(button)) != 0; }
    /// The button went down this frame.
    bool pressed(PadButton button) const { return (down_ & padBit(button)) != 0; }
    bool anyHeld(PadButtons buttons) const { return (held_ & buttons) != 0; }
    bool anyPressed(PadButtons buttons) const { return (down_ & buttons) != 0; }
    bool anyPressed() const { return down_ != 0; }
    /// Some button other than those went down this frame.
    bool anyPressedExcept(PadButtons buttons) const { return (down_ & ~buttons) != 0; }

    /// This frame's changes, in order (letting go of everything counts as a release of each held button).
    const std::vector<Change>& changes() const { return changes_; }

    /// Clears this frame's edges and changes; Input calls it at the end of every frame.
    void endFrame() {
        down_ = 0;
        changes_.clear();
    }

private:
    struct Pad {
        int id;
        PadButtons held;
    };

    Pad& padWith(int id);
    void hold(Pad& pad, PadButton button, bool down);
    /// Reads the pads' buttons into the merged state and its edges.
    void merge();

    std::vector<Pad> pads_;
    std::vector<Change> changes_;
    PadButtons held_ = 0;
    PadButtons down_ = 0;
};

} // namespace hr
