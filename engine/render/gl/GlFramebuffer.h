#pragma once
#include "engine/render/gl/GlObjects.h"

namespace hr {

/// An off-screen target: one colour texture (sampled by later passes) and optionally a depth buffer.
class GlFramebuffer {
public:
    enum class Format { Rgba8, Rgba16F };

    /// Makes the storage match; does nothing when it already does. False when GL refuses it.
    bool ensure(int width, int height, Format format, bool withDepth);

    GLuint id() const { return framebuffer_.id(); }
    GLuint colorTexture() const { return color_.id(); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool ready() const { return static_cast<bool>(framebuffer_); }

    /// Draws into it, over its whole area.
    void bind() const;

private:
    GlObject framebuffer_;
    GlObject color_;
    GlObject depth_;
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Rgba8;
    bool withDepth_ = false;
};

} // namespace hr
