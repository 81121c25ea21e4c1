#pragma once
#include <cstdint>
#include <memory>

struct SDL_Window;

namespace hr {

struct WindowOptions;

/// The SDL window and its OpenGL 3.3 core context (loaded through libepoxy), or in the browser the
/// page's canvas and its WebGL 2 context. SDL's video must be initialised (SdlVideo) for as long as
/// a window lives.
class SdlWindow {
public:
    /// Opens a window with a current GL context, or null with a log line saying why not.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// The size of the picture in pixels (larger than the window's size on high-density screens).
    void drawableSize(int& width, int& height) const;
    /// The window's size in screen points, which SDL's mouse positions use.
    void pointSize(int& width, int& height) const;
    std::uint32_t id() const;
    /// Shows the frame drawn since the last swap (waits for the display when vsync is on).
    void swap();
    /// False when the display cannot wait for vertical sync (the frames then run unpaced).
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    bool fullscreen() const;
    /// Covers the desktop, or returns to a window; false (and a log line) when SDL refuses.
    bool setFullscreen(bool on);

private:
    SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
    bool vsync_ = false;
};

} // namespace hr
