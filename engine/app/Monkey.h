#pragma once
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"

#include <cstdint>

namespace hr {

class Engine;

/// A player gone wild, for robustness runs: random pointer presses, drags and releases (half of
/// the presses on a widget that is on screen), key presses and releases, and focus and pause
/// changes, sent through the same input and platform calls the window's events use.
class Monkey {
public:
    Monkey(Engine& engine, std::uint64_t seed);

    /// Sends one random event; the next frame hears it.
    void sendEvent();
    /// Lets go of every key and pointer and comes back into focus, unpaused: the calm after.
    void calmDown();
    std::uint64_t eventsSent() const { return events_; }

private:
    void pointerEvent();
    void keyEvent();
    void focusOrPauseEvent();
    Vec2 somewhereToPress();

    Engine& engine_;
    Random random_;
    std::uint64_t events_ = 0;
    bool focused_ = true;
    bool paused_ = false;
};

} // namespace hr
