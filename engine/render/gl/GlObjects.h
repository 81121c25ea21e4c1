/*
 * Ties a GL object name to its kind, with id zero standing for empty. The move constructor hands
 * the name over and zeroes the source, so the two wrappers do not end up holding the same name.
 */
#pragma once
#include "engine/render/gl/GlApi.h"

namespace hr {

/// Owns one GL object name and deletes it with itself; move-only. Needs a current context.
class GlObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

    GlObject() = default;
    GlObject(Kind kind, GLuint id) : kind_(kind), id_(id) {}
    ~GlObject() { release(); }
    GlObject(GlObject&& other) noexcept : kind_(other.kind_), id_(other.id_) { other.id_ = 0; }
    GlObject& operator=(GlObject&& other) noexcept;
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint id() const { return id_; }
    // GL never hands out zero as a generated name, so it can mark an empty wrapper.
    explicit operator bool() const { return id_ != 0; }
    void release();

    static GlObject buffer();
    static GlObject vertexArray();
    static GlObject texture();
    static GlObject framebuffer();
    static GlObject renderbuffer();

private:
    Kind kind_ = Kind::Buffer;
    GLuint id_ = 0;
};

} // namespace hr
