/*
 * Builds off-screen render targets and keeps them until a different shape is asked for. ensure
 * makes a target with its own colour image, while ensureSharingColor makes one that draws into
 * another target's colour with a depth buffer of its own; both finish in attachAndCheck, which
 * wires up the images and tests the result. A generation counter, raised whenever the images are
 * dropped, tells a sharing target that its owner's colour has been replaced.
 */
#include "engine/render/gl/GlFramebuffer.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace hr {
namespace {

GlObject newTexture(GLint internalFormat, GLenum format, GLenum type, GLint filter, int width, int height) {
    GlObject texture = GlObject::texture();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // Only mip level 0 exists, so the filter must be one without mipmaps; GL's default minifying
    // filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

GlObject newColorTexture(int width, int height) { return newTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR, width, height); }

// Depth is read exactly where a point falls, never blended between neighbours.
GlObject newDepthTexture(int width, int height) {
    return newTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST, width, height);
}

GlObject newRenderbuffer(GLenum format, int width, int height, int samples) {
    GlObject buffer = GlObject::renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.id());
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

} // namespace

int GlFramebuffer::maxSamples() {
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return std::max(samples, 1);
}

bool GlFramebuffer::ensure(int width, int height, Depth depth, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    samples = std::clamp(samples, 1, maxSamples());
    // newDepthTexture makes single-sample storage, and all attachments of a framebuffer must agree
    // in sample count, so a multisampled target gets a depth renderbuffer instead.
    if (samples > 1 && depth == Depth::Texture) depth = Depth::Buffer;
    // Compared after the clamping above: asking for 8 samples where the limit is 4 still matches
    // the stored 4 and rebuilds nothing. A target that was sharing a colour is always rebuilt
    // here.
    if (framebuffer_ && !colorOwner_ && width == width_ && height == height_ && depth == depth_ && samples == samples_) return true;
    release(); // before the new storage is made, so the two are never held at once
    width_ = width;
    height_ = height;
    depth_ = depth;
    samples_ = samples;

    color_ = samples > 1 ? newRenderbuffer(GL_RGBA8, width, height, samples) : newColorTexture(width, height);
    if (depth == Depth::Texture) depthImage_ = newDepthTexture(width, height);
    else if (depth == Depth::Buffer) depthImage_ = newRenderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
    return attachAndCheck();
}

bool GlFramebuffer::ensureSharingColor(const GlFramebuffer& owner) {
    if (!owner.ready()) return false;
    // The same owner is not enough: it may have remade its colour since, and this framebuffer
    // would still hold the old image.
    if (framebuffer_ && colorOwner_ == &owner && ownerGeneration_ == owner.generation()) return true;
    width_ = owner.width_;
    height_ = owner.height_;
    samples_ = owner.samples_;
    depth_ = Depth::Buffer;
    colorOwner_ = &owner;
    ownerGeneration_ = owner.generation();
    // The images are dropped one by one because release() would also clear the colorOwner_ just
    // set, so the generation is raised by hand.
    ++generation_;
    framebuffer_.release();
    color_.release(); // the owner's colour is attached, not owned
    depthImage_.release();
    depthImage_ = newRenderbuffer(GL_DEPTH_COMPONENT24, width_, height_, samples_);
    return attachAndCheck();
}

void GlFramebuffer::release() {
    framebuffer_.release();
    color_.release();
    depthImage_.release();
    colorOwner_ = nullptr;
    ++generation_;
}

bool GlFramebuffer::attachAndCheck() {
    framebuffer_ = GlObject::framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    // A sharing target's own color_ is empty, so the image comes from the owner; samples_ was
    // copied from it, which picks the matching kind of attachment below.
    const GlObject& color = colorOwner_ ? colorOwner_->color_ : color_;
    if (samples_ > 1) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.id());
    else glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id(), 0);
    if (depth_ == Depth::Texture) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthImage_.id(), 0);
    else if (depth_ == Depth::Buffer) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthImage_.id());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("Off-screen target {}x{} ({} samples) is not complete; it stays empty", width_, height_, samples_);
        // With no framebuffer held, the reuse tests fail and the next request tries to build the
        // target again.
        framebuffer_.release();
        return false;
    }
    return true;
}

void GlFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    // The viewport is not part of a framebuffer's state, so without this the previous target's
    // size would still apply.
    glViewport(0, 0, width_, height_);
}

} // namespace hr
