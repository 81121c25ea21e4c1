#pragma once
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/FontFiles.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hr {

/// A picture of the frame to write once the run is that many seconds old (real time).
struct TimedScreenshot {
    double seconds = 0;
    std::filesystem::path file;
    /// Ends the run once the picture is written.
    bool quitAfter = false;
};

/// How the game's window is opened and run.
struct WindowOptions {
    std::string title = "Hoverrace";
    /// Size in screen points of a windowed window.
    int width = 1280;
    int height = 720;
    /// Covers the desktop instead (at the desktop's own resolution).
    bool fullscreen = false;
    bool vsync = true;
    /// Sound through the system's device (silent when none opens, or the machine has none); off plays nothing.
    bool sound = true;
    FontFiles fonts;
    /// A level of kRenderQualities to draw at, or kAutomaticQuality to follow the frame time.
    int renderQuality = kAutomaticQuality;
    /// Automation script to play alongside; empty for none.
    std::filesystem::path script;
    /// A script's `seconds S` waits count frames of this length, as in a headless run.
    float scriptFrameTime = 1.0f / 60.0f;
    /// Game time every frame advances by, however long it took to draw, so a run in a window repeats
    /// exactly; 0 follows the real frame time.
    float frameTime = 0;
    /// Stop after this many frames; negative runs until quit (or the script ends).
    long maxFrames = -1;
    std::optional<TimedScreenshot> screenshotAt;
    /// Run around every frame, for a caller that plays a part in the game (a stand-in player, a
    /// recorder); the first hears how long the frame about to run lasts.
    std::function<void(float seconds)> beforeFrame;
    std::function<void()> afterFrame;
};

/// Reads "WxH" (e.g. "1920x1080"); false for anything else or a side under 64 or over 16384.
bool parseWindowSize(std::string_view text, int& width, int& height);

} // namespace hr
