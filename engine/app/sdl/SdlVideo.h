#pragma once

namespace hr {

/// SDL's video and events for as long as it lives. With no display to talk to (no DISPLAY or
/// WAYLAND_DISPLAY, and no SDL_VIDEODRIVER chosen) it uses SDL's off-screen driver, which still
/// gives a GL context, so windowed runs and their screenshots work on machines without a screen.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};

} // namespace hr
