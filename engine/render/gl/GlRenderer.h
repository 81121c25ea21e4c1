#pragma once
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
};

/// What the last frame drew, for tests and benchmarks.
struct RenderStats {
    int cameras = 0;
    int meshes = 0;
    int particles = 0;
    int uiQuads = 0;
    int uiDrawCalls = 0;
};

/// Draws the engine's loaded scenes with OpenGL 3.3 core: off-screen cameras into their render
/// textures, the screen cameras by depth into a wide-range target, the post effects into the
/// frame, the canvases on top, and the frame onto the window. Needs a current GL context for its
/// whole life. While it lives, the UI lays text out with its font's real glyph sizes.
class GlRenderer {
public:
    GlRenderer(Engine& engine, const RendererOptions& options);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws a frame of that size in pixels and copies it onto the default framebuffer.
    void render(int width, int height);
    /// The last frame drawn, as RGBA rows from the bottom up; false before the first frame.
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
