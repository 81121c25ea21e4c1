/*
 * Owns one GL name together with its kind, so that release() can pick the matching delete call.
 * Move assignment frees the old object and takes over the other's; 0 means nothing is held. The
 * factory methods and release() need the GL context to be current.
 */
#include "engine/render/gl/GlObjects.h"

#include <utility>

namespace hr {

GlObject& GlObject::operator=(GlObject&& other) noexcept {
    if (this != &other) {
        release();
        kind_ = other.kind_;
        // The source is left with 0, so the name is not deleted twice.
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void GlObject::release() {
    if (id_ == 0) return;
    switch (kind_) {
    case Kind::Buffer: glDeleteBuffers(1, &id_); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &id_); break;
    case Kind::Texture: glDeleteTextures(1, &id_); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
    case Kind::Program: glDeleteProgram(id_); break;
    }
    id_ = 0;
}

GlObject GlObject::buffer() {
    GLuint id = 0;
    // This reserves a name; storage is given later by whoever binds it.
    glGenBuffers(1, &id);
    return {Kind::Buffer, id};
}

GlObject GlObject::vertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return {Kind::VertexArray, id};
}

GlObject GlObject::texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return {Kind::Texture, id};
}

GlObject GlObject::framebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return {Kind::Framebuffer, id};
}

GlObject GlObject::renderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return {Kind::Renderbuffer, id};
}

} // namespace hr
