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
/// the scene's size), bloom (the bright parts blurred at a quarter and an eighth of the scene's
/// size) and one last pass over the window that stretches the scene to fill it, adds the glow,
/// smooths edges when asked and dithers. Each effect runs only while the scene's PostEffects
/// switches it on and the quality allows it; shader variants are built the first time they are used.
class GlPostProcess {
public:
    GlPostProcess();

    /// Draws scene (single-sampled) over the whole window (framebuffer 0), windowWidth x windowHeight.
    void present(const GlFramebuffer& scene, const PostEffects* effects, const RenderQuality& quality, int windowWidth,
                 int windowHeight);

private:
    struct FinalPass {
        FinalPass(int glowLevels, bool smoothEdges);
        GlProgram program;
        GLint glow;
    };

    /// How many blurred levels of glow the last pass adds (0 to 2); leaves them in near_ and far_.
    int bloom(const GlFramebuffer& scene, const BloomEffect& settings, int levels);
    void blur(GlFramebuffer& image, GlFramebuffer& spare);
    /// The scene blended with the last frames; returns the target holding the result.
    const GlFramebuffer& blendWithHistory(const GlFramebuffer& scene, float amount);
    const FinalPass& finalPass(int glowLevels, bool smoothEdges);
    void fullScreen(const GlProgram& program, const GlFramebuffer& target) const;

    GlProgram bright_, downsample_, blur_, blend_;
    GLint brightThreshold_, blurStep_, blendAmount_;
    // Indexed by glow levels (0..2) * 2 + smoothing.
    std::array<std::unique_ptr<FinalPass>, 6> finalPasses_;
    GlObject emptyVertexArray_;
    GlFramebuffer near_, nearSpare_, far_, farSpare_;
    GlFramebuffer history_[2];
    int current_ = 0;
    bool historyValid_ = false;
};

} // namespace hr
