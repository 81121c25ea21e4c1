/*
 * Fills the background with a colour gradient that depends only on the view direction's height.
 * The vertex shader makes its corners from gl_VertexID and unprojects them, and the fragment
 * shader mixes colours by the y of the line from the eye. The draw needs the opaque depth in
 * place, and ends with depth writes on and the test at GL_LESS.
 */
#include "engine/render/gl/GlSkyPass.h"

#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/WorldLook.h"

namespace hr {
namespace {

// One triangle covers the screen; each corner carries the world point it shows on the far plane.
const char* const kVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vFar;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vFar = far.xyz / far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Height is the sine of the angle above the horizon. Below it the mix is complete at a height of
// -1/6, about 10 degrees down.
const char* const kFragment = R"(#version 330 core
in vec3 vFar;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
out vec4 fragColor;
void main() {
    float height = normalize(vFar - uEye).y;
    vec3 above = mix(uHorizon, uTop, pow(clamp(height, 0.0, 1.0), 0.6));
    vec3 below = mix(uHorizon, uBelow, clamp(-height * 6.0, 0.0, 1.0));
    fragColor = vec4(height >= 0.0 ? above : below, 1.0);
}
)";

} // namespace

GlSkyPass::GlSkyPass() : program_("sky", kVertex, kFragment), emptyVertexArray_(GlObject::vertexArray()) {
    inverseViewProjection_ = program_.uniform("uInverseViewProjection");
    eye_ = program_.uniform("uEye");
    top_ = program_.uniform("uTop");
    horizon_ = program_.uniform("uHorizon");
    below_ = program_.uniform("uBelow");
}

void GlSkyPass::draw(const CameraView& view, const WorldLook& look) {
    if (!program_.valid()) return;
    program_.use();
    GlProgram::set(inverseViewProjection_, inverse(view.viewProjection));
    GlProgram::set(eye_, view.eye);
    GlProgram::setRgb(top_, look.skyTop);
    GlProgram::setRgb(horizon_, look.skyHorizon);
    // Without fog the lower half stays plain horizon colour.
    GlProgram::setRgb(below_, look.fogDensity > 0 ? look.fogColor : look.skyHorizon);
    // On the far plane, behind whatever is drawn already.
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1.0, so GL_LESS would reject it on pixels cleared to 1.0.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The core profile draws nothing without a bound vertex array, even when the shader reads no
    // attributes.
    glBindVertexArray(emptyVertexArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace hr
