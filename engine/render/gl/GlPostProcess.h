#pragma once
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlProgram.h"

#include <array>
#include <memory>

namespace hr {

class PostEffects;
struct BloomEffect;
struct RenderQuality;

/// Turns the drawn scene into the window's picture: motion blur (a blend with the last frames, at
/// the scene's size), bloom (the bright parts blurred at a quarter and a sixteenth of the scene's
/// width and height, added onto the scene or in the last pass) and one last pass over the window
/// that stretches the scene to fill it, adds the glow, smooths edges and dithers as asked. Each effect runs only while the scene's PostEffects
/// switches it on and the quality allows it; shader variants are built the first time they are used.
class GlPostProcess {
public:
    GlPostProcess();

    /// Draws scene (single-sampled) over the whole window (framebuffer 0), windowWidth x windowHeight.
    void present(const GlFramebuffer& scene, const PostEffects* effects, const RenderQuality& quality, int windowWidth,
                 int windowHeight);

private:
    struct FinalPass {
        struct Variant {
            int glowLevels;
            bool smoothEdges;
            bool dither;
        };
        explicit FinalPass(const Variant& variant);
        GlProgram program;
        GLint glow;
    };
    struct GlowPass {
        explicit GlowPass(int glowLevels);
        GlProgram program;
        GLint glow;
    };

    /// How many blurred levels of glow the last pass adds (0 to 2); leaves them in near_ and far_.
    int bloom(const GlFramebuffer& scene, const BloomEffect& settings, int levels);
    /// Adds the glow levels in near_ and far_ onto the scene, at its size.
    void addGlow(const GlFramebuffer& scene, int glowLevels, float intensity);
    void bindGlow(int glowLevels) const;
    void blur(GlFramebuffer& image, GlFramebuffer& spare);
    /// The scene blended onto the last frames; returns the target holding the result.
    const GlFramebuffer& blendWithHistory(const GlFramebuffer& scene, float amount);
    const FinalPass& finalPass(const FinalPass::Variant& variant);
    void fullScreen(const GlProgram& program, const GlFramebuffer& target) const;

    GlProgram bright_, downsample_, blur_, copy_;
    GLint brightThreshold_, blurStep_;
    // Indexed by (glow levels (0..2) * 2 + smoothing) * 2 + dither.
    std::array<std::unique_ptr<FinalPass>, 12> finalPasses_;
    // Indexed by glow levels less one.
    std::array<std::unique_ptr<GlowPass>, 2> glowPasses_;
    GlObject emptyVertexArray_;
    GlFramebuffer near_, nearSpare_, far_, farSpare_;
    GlFramebuffer history_;
    bool historyValid_ = false;
};

} // namespace hr
