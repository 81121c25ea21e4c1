/*
 * Drains SDL's queue and turns each event into calls on the engine's Input or platform. The
 * gamepad handler sees an event first, and what it does not take is sorted by type into keys,
 * mouse, fingers or window changes. Mouse and finger positions are converted to drawable pixels
 * with the origin at the bottom left before Input hears of them. The held modifiers and finger
 * slots kept between events must be cleared together with Input's own state, which happens when
 * the focus is lost.
 */
#include "engine/app/sdl/SdlEventPump.h"

#include "engine/app/sdl/SdlKeyNames.h"
#include "engine/app/sdl/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <SDL.h>

namespace hr {
namespace {

// Index of a left/right modifier key in the held flags, and the other key of its pair; -1 for others.
int modifierIndex(SDL_Keycode key) {
    // The two keys of a pair sit at an even number and the odd one after it, so handleKey finds
    // the partner by flipping the lowest bit.
    switch (key) {
    case SDLK_LSHIFT: return 0;
    case SDLK_RSHIFT: return 1;
    case SDLK_LCTRL: return 2;
    case SDLK_RCTRL: return 3;
    case SDLK_LALT: return 4;
    case SDLK_RALT: return 5;
    default: return -1;
    }
}

} // namespace

// Engine and window are held by reference, so both must outlive the pump.
SdlEventPump::SdlEventPump(Engine& engine, const SdlWindow& window)
    : engine_(engine), window_(window), gamepad_(engine.input().pads()) {}

void SdlEventPump::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

// The null event makes SDL leave what arrived in the queue, for the next pump to handle.
void SdlEventPump::waitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void SdlEventPump::handle(const SDL_Event& event) {
    // Controller events end here, even those for a button or axis the engine has no name for.
    if (gamepad_.handle(event)) return;
    Input& input = engine_.input();
    switch (event.type) {
    case SDL_QUIT: engine_.platform().quit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats from a key held down are dropped, so Input hears of one press and one release.
        if (!event.key.repeat) handleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are skipped, since the finger already
        // reports itself as its own pointer.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) input.pointerDown(0, fromWindowPoints(event.button.x, event.button.y));
        else input.pointerUp(0, fromWindowPoints(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) input.pointerMove(0, fromWindowPoints(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event); break;
    case SDL_WINDOWEVENT:
        // Events of another window must not resize or pause this engine.
        if (event.window.windowID == window_.id()) handleWindow(event);
        break;
    case SDL_APP_WILLENTERBACKGROUND: engine_.platform().notifyPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine_.platform().notifyPaused(false); break;
    default: break;
    }
}

void SdlEventPump::handleKey(std::int32_t keycode, bool down) {
    const std::string_view name = keyNameFor(keycode);
    if (name.empty()) return;
    if (const int index = modifierIndex(keycode); index >= 0) {
        modifiersHeld_[static_cast<std::size_t>(index)] = down;
        // The xor gives the other key of the pair: 2 becomes 3 and 3 becomes 2. With both Shifts
        // held, letting go of the left one returns early, and Shift goes up only with the right
        // one.
        const bool pairHeld = modifiersHeld_[static_cast<std::size_t>(index)] || modifiersHeld_[static_cast<std::size_t>(index ^ 1)];
        if (!down && pairHeld) return;
    }
    engine_.input().setKey(name, down);
}

void SdlEventPump::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int width = 0, height = 0;
        window_.drawableSize(width, height);
        engine_.platform().setScreenSize(width, height);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: focusChanged(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focusChanged(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag pairs each pause with one resume. SDL also reports a restore when a maximised
        // window shrinks back, and that must not resume a game this window never paused.
        if (!minimised_) engine_.platform().notifyPaused(true);
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (minimised_) engine_.platform().notifyPaused(false);
        minimised_ = false;
        break;
    default: break;
    }
}

void SdlEventPump::focusChanged(bool focused) {
    if (!focused) {
        // Keys and touches released while away would never arrive: let go of everything now.
        engine_.input().releaseAll();
        // A modifier left marked as held would later keep its partner's release from reaching
        // Input.
        modifiersHeld_.fill(false);
        releaseFingers();
    }
    engine_.platform().notifyFocus(focused);
}

void SdlEventPump::handleFinger(const SDL_Event& event) {
    Input& input = engine_.input();
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Vec2 at = fromWindowFraction(finger.x, finger.y);
    // Only a finger going down may claim a slot. Motion or release of an unknown finger, such as
    // one forgotten at a focus loss, gives -1 and is ignored.
    const int id = pointerIdFor(finger.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (event.type == SDL_FINGERDOWN) input.pointerDown(id, at);
    else if (event.type == SDL_FINGERMOTION) input.pointerMove(id, at);
    else {
        input.pointerUp(id, at);
        // Pointer ids start at 1 because 0 is the mouse, so the slot is the id less one.
        fingerUsed_[static_cast<std::size_t>(id - 1)] = false;
    }
}

int SdlEventPump::pointerIdFor(std::int64_t finger, bool claim) {
    // A finger already known keeps its id, so the search for it comes before any claim.
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        if (fingerUsed_[static_cast<std::size_t>(slot)] && fingers_[static_cast<std::size_t>(slot)] == finger) return slot + 1;
    }
    if (!claim) return -1;
    // The lowest free slot is taken: with fingers on 1 and 2, lifting the first gives id 1 to the
    // next finger.
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        if (!fingerUsed_[static_cast<std::size_t>(slot)]) {
            fingerUsed_[static_cast<std::size_t>(slot)] = true;
            fingers_[static_cast<std::size_t>(slot)] = finger;
            return slot + 1;
        }
    }
    return -1; // more fingers than anyone plays with: the extra ones are ignored
}

// Frees the slots without any pointerUp; the releaseAll before it in focusChanged lets go of the
// pointers themselves.
void SdlEventPump::releaseFingers() { fingerUsed_.fill(false); }

Vec2 SdlEventPump::fromWindowPoints(int x, int y) const {
    int pointsWide = 1, pointsHigh = 1, pixelsWide = 1, pixelsHigh = 1;
    window_.pointSize(pointsWide, pointsHigh);
    window_.drawableSize(pixelsWide, pixelsHigh);
    const float scaleX = pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1.0f;
    const float scaleY = pointsHigh > 0 ? static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh) : 1.0f;
    // In a 1280x720 window drawn at 2560x1440 both scales are 2, so the point (100, 50) becomes
    // (200, 1340).
    return {static_cast<float>(x) * scaleX, static_cast<float>(pixelsHigh) - static_cast<float>(y) * scaleY};
}

Vec2 SdlEventPump::fromWindowFraction(float x, float y) const {
    int pixelsWide = 1, pixelsHigh = 1;
    window_.drawableSize(pixelsWide, pixelsHigh);
    // At 2560x1440 the fraction (0.25, 0.75) becomes (640, 360).
    return {x * static_cast<float>(pixelsWide), (1.0f - y) * static_cast<float>(pixelsHigh)};
}

} // namespace hr
