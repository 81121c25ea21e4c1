#pragma once
#include "engine/math/Mat4.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/ui/Color.h"

namespace hr {

/// A linked vertex + fragment shader pair; a failed build logs the compiler's words and stays
/// empty, so its pass draws nothing instead of crashing.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);

    bool valid() const { return static_cast<bool>(program_); }
    void use() const { glUseProgram(program_.id()); }
    /// Location of a uniform (-1 when the shader has none by that name, which GL ignores).
    GLint uniform(const char* name) const;

    static void set(GLint location, float value) { glUniform1f(location, value); }
    static void set(GLint location, int value) { glUniform1i(location, value); }
    static void set(GLint location, float x, float y) { glUniform2f(location, x, y); }
    static void set(GLint location, Vec3 value) { glUniform3f(location, value.x, value.y, value.z); }
    static void set(GLint location, Color value) { glUniform4f(location, value.r, value.g, value.b, value.a); }
    static void setRgb(GLint location, Color value) { glUniform3f(location, value.r, value.g, value.b); }
    static void set(GLint location, const Mat4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, value.m); }

private:
    GlObject program_;
};

} // namespace hr
