#pragma once
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/FontFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace hr {

class Engine;
class GlyphMetrics;

struct RendererOptions {
    FontFiles fonts;
    /// A level of kRenderQualities to keep, or kAutomaticQuality.
    int quality = kAutomaticQuality;
};

/// What the last frame drew, for tests and benchmarks.
struct RenderStats {
    int cameras = 0;
    int meshes = 0;
    int particles = 0;
    int uiQuads = 0;
    int uiDrawCalls = 0;
    /// The level of kRenderQualities drawn at and the size the scene was drawn at.
    int quality = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
};

/// Draws the engine's loaded scenes with OpenGL 3.3 core: off-screen cameras into their render
/// textures (as often as each asks), the screen cameras by depth into the scene target (at the
/// size and with the samples the quality level gives), the post effects from it onto the window,
/// and the canvases on top at the window's full size. Needs a current GL context for its whole
/// life. While it lives, the UI lays text out with its font's real glyph sizes.
class GlRenderer {
public:
    GlRenderer(Engine& engine, const RendererOptions& options);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws a frame of that size in pixels into the default framebuffer (the window's back buffer).
    void render(int width, int height);
    /// Seconds the application waited before this frame (pacing, or idling while paused): time the
    /// automatic quality does not count as the cost of drawing.
    void waitedBeforeFrame(float seconds);
    /// The last frame drawn, as RGBA rows from the bottom up; false before the first frame. Read
    /// from the back buffer, so only until the window swaps it.
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    /// Writes the last frame drawn as a PNG.
    bool saveScreenshot(const std::filesystem::path& file) const;

    const GlyphMetrics& glyphMetrics() const;
    /// True when the UI draws with the built-in bitmap font (no TrueType file opened).
    bool usesBuiltInFont() const;
    const RenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hr
