/*
 * Turns button and axis changes from several controllers into one merged set of held buttons and
 * one set of this frame's presses. Each change is logged, applied to its own pad's bits, and then
 * merged across the pads. Stick and trigger positions become button bits on the way in, so the
 * merge deals with bits alone. Presses and the log build up until endFrame clears them, while held
 * bits carry over.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.25f;
constexpr float kTriggerPress = 0.375f;
constexpr float kTriggerRelease = 0.25f;
// More pads than anyone plugs in, reserved so a race allocates nothing when one arrives.
constexpr std::size_t kPadCapacity = 8;
// More changes than a frame brings, even with both hands on two pads.
constexpr std::size_t kChangeCapacity = 64;

// The comparison is strict and depends on the previous state: a stick at 0.4 keeps a held
// direction (0.4 > 0.25) but does not start one (0.4 is not > 0.5).
bool pastThreshold(float value, bool wasHeld, float press, float release) { return value > (wasHeld ? release : press); }

} // namespace

Gamepads::Gamepads() {
    pads_.reserve(kPadCapacity);
    changes_.reserve(kChangeCapacity);
}

// The reference lasts only until pads_ next grows or erases, so use it at once and don't store it.
Gamepads::Pad& Gamepads::padWith(int id) {
    auto found = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    return found != pads_.end() ? *found : pads_.emplace_back(Pad{id, 0});
}

void Gamepads::hold(Pad& pad, PadButton button, bool down) {
    if (down) pad.held |= padBit(button);
    else pad.held &= ~padBit(button);
}

void Gamepads::setButton(int pad, PadButton button, bool down) {
    changes_.push_back({Change::Kind::Button, pad, static_cast<std::uint8_t>(button), down, 0});
    hold(padWith(pad), button, down);
    merge();
}

bool Gamepads::setButton(int pad, std::string_view name, bool down) {
    const int index = nameIndex(kPadButtonNames, name);
    if (index == kNoKey) return false;
    setButton(pad, static_cast<PadButton>(index), down);
    return true;
}

void Gamepads::setAxis(int pad, PadAxis axis, float value) {
    Pad& at = padWith(pad);
    const auto isHeld = [&at](PadButton button) { return (at.held & padBit(button)) != 0; };
    // Both opposite directions are tested on every move, so a jump from -1 to 1 releases one and
    // presses the other in a single call.
    const auto direction = [&](PadButton button, float amount) {
        hold(at, button, pastThreshold(amount, isHeld(button), kStickPress, kStickRelease));
    };
    // Must precede the log and the thresholds; std::clamp would let a NaN through, and infinity
    // also becomes 0 here, not 1.
    value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f; // nothing readable: at rest
    changes_.push_back({Change::Kind::Axis, pad, static_cast<std::uint8_t>(axis), false, value});
    switch (axis) {
    case PadAxis::LeftX:
        direction(PadButton::StickLeft, -value);
        direction(PadButton::StickRight, value);
        break;
    case PadAxis::LeftY:
        direction(PadButton::StickDown, -value);
        direction(PadButton::StickUp, value);
        break;
    case PadAxis::LeftTrigger:
    case PadAxis::RightTrigger: {
        const PadButton button = axis == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger;
        hold(at, button, pastThreshold(value, isHeld(button), kTriggerPress, kTriggerRelease));
        break;
    }
    }
    merge();
}

bool Gamepads::setAxis(int pad, std::string_view name, float value) {
    const int index = nameIndex(kPadAxisNames, name);
    if (index == kNoKey) return false;
    setAxis(pad, static_cast<PadAxis>(index), value);
    return true;
}

void Gamepads::remove(int pad) {
    changes_.push_back({Change::Kind::Remove, pad, 0, false, 0});
    std::erase_if(pads_, [pad](const Pad& each) { return each.id == pad; });
    merge();
}

void Gamepads::releaseAll() {
    for (Pad& pad : pads_) {
        for (std::size_t button = 0; button < kPadButtonNames.size(); ++button) {
            if (pad.held & padBit(static_cast<PadButton>(button))) {
                changes_.push_back({Change::Kind::Button, pad.id, static_cast<std::uint8_t>(button), false, 0});
            }
        }
        // The pads stay listed, so a stick still pushed past half way presses again at its next
        // setAxis.
        pad.held = 0;
    }
    merge();
}

void Gamepads::merge() {
    PadButtons now = 0;
    for (const Pad& pad : pads_) now |= pad.held;
    // Compares with the old held_, so it must come before the assignment below. A second pad
    // pressing an already held button adds no press, and the |= keeps a press that is released
    // within the same frame.
    down_ |= now & ~held_;
    held_ = now;
}

} // namespace hr
