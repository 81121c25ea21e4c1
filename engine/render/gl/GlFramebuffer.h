#pragma once
#include "engine/render/gl/GlObjects.h"

#include <cstdint>

namespace hr {

/// An off-screen RGBA8 target with an optional depth buffer. Single-sampled, its colour (and a
/// depth texture, when asked for) can be sampled by later passes; multisampled, it is resolved by
/// blitting into a single-sampled one.
class GlFramebuffer {
public:
    enum class Depth { None, Buffer, Texture };

    /// Makes the storage match; does nothing when it already does. A depth texture needs one
    /// sample. False when GL refuses the storage.
    bool ensure(int width, int height, Depth depth, int samples = 1);
    /// Draws into owner's colour with a depth buffer of its own, of owner's size and samples;
    /// follows owner when owner's storage is remade.
    bool ensureSharingColor(const GlFramebuffer& owner);

    GLuint id() const { return framebuffer_.id(); }
    /// 0 when multisampled.
    GLuint colorTexture() const { return samples_ > 1 ? 0 : color_.id(); }
    /// 0 unless made with Depth::Texture.
    GLuint depthTexture() const { return depth_ == Depth::Texture ? depthImage_.id() : 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool ready() const { return static_cast<bool>(framebuffer_); }
    /// Counts the times the storage was made, so a target sharing it knows to follow.
    std::uint32_t generation() const { return generation_; }

    /// Gives its storage back; ready() is false until the next ensure.
    void release();

    /// Draws into it, over its whole area.
    void bind() const;

    /// The most samples the context offers for a colour target (1 when it offers none).
    static int maxSamples();

private:
    bool attachAndCheck();

    GlObject framebuffer_;
    GlObject color_;      // a texture, or a renderbuffer when multisampled
    GlObject depthImage_; // a texture or a renderbuffer
    int width_ = 0;
    int height_ = 0;
    Depth depth_ = Depth::None;
    int samples_ = 1;
    std::uint32_t generation_ = 0;
    const GlFramebuffer* colorOwner_ = nullptr;
    std::uint32_t ownerGeneration_ = 0;
};

} // namespace hr
