#pragma once
#include "engine/input/PadNames.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"

#include <array>
#include <cstdint>

namespace hr {

class Engine;

/// A player gone wild, for robustness runs: random pointer presses, drags and releases (half of
/// the presses on a widget that is on screen), key presses and releases, game controllers plugged
/// in, pressed, pushed and pulled out, and focus and pause changes, sent through the same input
/// and platform calls the window's events use.
class Monkey {
public:
    Monkey(Engine& engine, std::uint64_t seed);

    /// Sends one random event; the next frame hears it.
    void sendEvent();
    /// Lets go of every key and pointer and comes back into focus, unpaused: the calm after.
    void calmDown();
    std::uint64_t eventsSent() const { return events_; }
    /// How many of them were a pad's.
    std::uint64_t padEventsSent() const { return padEvents_; }

private:
    void pointerEvent();
    void keyEvent();
    void padEvent();
    void focusOrPauseEvent();
    /// Lets go of every key, pointer and pad button.
    void letGo();
    Vec2 somewhereToPress();

    Engine& engine_;
    Random random_;
    std::uint64_t events_ = 0;
    std::uint64_t padEvents_ = 0;
    /// What each pad holds, so a press is followed by its release; a pad not plugged in holds nothing.
    std::array<PadButtons, 2> padHeld_{};
    /// Each pad's id; a pad plugged in again gets a new one, as the window's controllers do.
    std::array<int, 2> padIds_{0, 1};
    int nextPadId_ = 2;
    bool focused_ = true;
    bool paused_ = false;
};

} // namespace hr
