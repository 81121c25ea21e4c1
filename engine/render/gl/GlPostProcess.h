#pragma once
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlProgram.h"

namespace hr {

class PostEffects;
struct BloomEffect;

/// Turns the scene's wide-range picture into the frame: bloom (bright parts, blurred at a quarter
/// and an eighth of the size, added back) and motion blur (a blend with the previous frame), each
/// only while the scene's PostEffects switches it on.
class GlPostProcess {
public:
    GlPostProcess();

    /// Draws scene into frame (which must be ready and the same size) with the switched-on effects.
    void apply(const GlFramebuffer& scene, const PostEffects* effects, GlFramebuffer& frame);

private:
    /// Leaves the blurred bright parts in quarterA_ and eighthA_.
    void bloom(const GlFramebuffer& scene, const BloomEffect& settings);
    void blur(GlFramebuffer& image, GlFramebuffer& spare);
    void fullScreen(const GlProgram& program, GlFramebuffer& target) const;

    GlProgram bright_, downsample_, blur_, composite_;
    GLint brightThreshold_, blurStep_;
    GLint compositeBloom_, compositeBloomIntensity_, compositeBlend_;
    GlObject emptyVertexArray_;
    GlFramebuffer half_, quarterA_, quarterB_, eighthA_, eighthB_;
    GlFramebuffer history_[2];
    int current_ = 0;
    bool historyValid_ = false;
};

} // namespace hr
