#pragma once
#include "engine/app/sdl/WindowOptions.h"

#include <memory>

namespace hr {

class Engine;
class GlRenderer;

/// The main loop in a window: SDL events into input before each frame, frames as long as they
/// really take (a steady clock; vsync paces them), the renderer at the frame's render stage, sound
/// through OpenAL, automation scripts and screenshots. The headless Application stays the way
/// tests and simulations run; this one is only made when a window is asked for.
class WindowedApplication {
public:
    WindowedApplication(Engine& engine, WindowOptions options);
    ~WindowedApplication();
    WindowedApplication(const WindowedApplication&) = delete;
    WindowedApplication& operator=(const WindowedApplication&) = delete;

    /// Opens the window, its GL context, the renderer and the sound; false (with a log line) when
    /// there is no window to be had, and the caller may run headless instead.
    bool open();
    /// Runs until quit, the frame limit, the end of the script or a timed screenshot that ends it;
    /// returns the exit code (non-zero when the script failed or a screenshot could not be written).
    /// In the browser it never returns: the frames run on the page's main loop (see runFrameLoop).
    int run();
    /// Runs one frame: events, the frame and its drawing, the swap.
    void runFrame(float seconds);

    long framesRun() const { return framesRun_; }
    /// Present once open() succeeded.
    GlRenderer* renderer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    long framesRun_ = 0;
};

} // namespace hr
