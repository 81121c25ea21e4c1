#pragma once
#include "engine/app/sdl/SdlGamepad.h"
#include "engine/math/Vec2.h"

#include <array>
#include <cstdint>
#include <string_view>

union SDL_Event;

namespace hr {

class Engine;
class SdlWindow;

/// Turns SDL's events into the engine's input and platform notifications, before each frame:
/// keys by Input's names, the left mouse button as pointer 0, each finger as its own pointer
/// (ids from 1), game controllers as the engine's pads, the window's size, focus (lost focus releases everything
/// held), minimising as pause, and closing as quit.
class SdlEventPump {
public:
    SdlEventPump(Engine& engine, const SdlWindow& window);

    /// Handles every event waiting in SDL's queue.
    void pump();
    /// Waits until an event arrives or `milliseconds` pass, whichever is first (the event stays queued).
    void waitForEvent(int milliseconds);
    bool minimised() const { return minimised_; }

private:
    static constexpr int kMaxFingers = 10;

    void handle(const SDL_Event& event);
    void handleKey(std::int32_t keycode, bool down);
    void handleWindow(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    /// A mouse position in points, top-left origin, as the engine's pixels with the origin bottom-left.
    Vec2 fromWindowPoints(int x, int y) const;
    /// A finger's position in 0..1 of the window, top-left origin, as pixels.
    Vec2 fromWindowFraction(float x, float y) const;
    int pointerIdFor(std::int64_t finger, bool claim);
    void releaseFingers();
    void focusChanged(bool focused);

    Engine& engine_;
    const SdlWindow& window_;
    SdlGamepad gamepad_;
    // Both keys of a pair (left and right Shift) map to one name: it is up only once both are.
    std::array<bool, 6> modifiersHeld_{};
    std::array<std::int64_t, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> fingerUsed_{};
    bool minimised_ = false;
};

} // namespace hr
