#include "engine/app/sdl/SdlVideo.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>

namespace hr {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

SdlVideo::SdlVideo() {
    if (!std::getenv("SDL_VIDEODRIVER") && !hasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches arrive as touches and the mouse as the mouse: neither is echoed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Counted by SDL, so two of these (a test's and an application's) can overlap.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::error("SDL video does not start: {}", SDL_GetError());
        return;
    }
    ready_ = true;
    Log::info("SDL video driver: {}", SDL_GetCurrentVideoDriver());
}

SdlVideo::~SdlVideo() {
    if (ready_) SDL_QuitSubSystem(kSubsystems);
}

} // namespace hr
