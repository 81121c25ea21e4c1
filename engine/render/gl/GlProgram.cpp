/*
 * Builds a GL program from two shader sources and keeps it only if both stages compile and the
 * link succeeds. Each source has its version line swapped for the platform's header on the way to
 * the compiler. After a failure the object holds no program, so valid() is false and uniform()
 * answers -1.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <cstring>
#include <string>

namespace hr {
namespace {

// The shaders are written for GL 3.3 core. WebGL 2 takes the same source under a GLES 3.0 header
// (its #version line, and the default precisions that GLES fragment shaders must declare).
#ifdef __EMSCRIPTEN__
constexpr const char* kPlatformHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kPlatformHeader = "#version 330 core\n";
#endif

// The source after its own #version line, which the platform's header replaces.
const char* withoutVersionLine(const char* source) {
    // A source without a version line is passed on whole; one that consists of nothing but that
    // line becomes empty.
    if (std::strncmp(source, "#version", 8) != 0) return source;
    const char* lineEnd = std::strchr(source, '\n');
    return lineEnd ? lineEnd + 1 : "";
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. At least one character is kept, so the text has storage
    // even when there is no log.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text;
}

GLuint compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {kPlatformHeader, withoutVersionLine(source)};
    // GL joins the two strings as if they were one source, with the header first because the
    // version line must precede all other code. Null lengths mean both strings are
    // zero-terminated.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::error("Shader {} ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both. A stage that
    // did compile must still be deleted.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::error("Shader {} does not link: {}", name, infoLog(program, true));
        glDeleteProgram(program);
        return;
    }
    program_ = GlObject(GlObject::Kind::Program, program);
}

GLint GlProgram::uniform(const char* name) const { return program_ ? glGetUniformLocation(program_.id(), name) : -1; }

} // namespace hr
