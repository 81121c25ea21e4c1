/*
 * Draws particles as one instanced call of a four-vertex strip, blended additively. The
 * constructor records the instance layout once in a vertex array; each draw then rebuilds the
 * CPU-side instance list through gather(), copies it into the instance buffer, growing that when
 * needed, and issues the call. Because light is only added, the particles need no sorting.
 */
#include "engine/render/gl/GlParticlePass.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/RenderScene.h"
#include "engine/render/gl/WorldLook.h"

#include <algorithm>

namespace hr {
namespace {

// Corners come from the vertex id; each instance is one particle. The view matrix's rows give
// the camera's right and up in world axes, so the disc always faces the camera.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    vec3 right = vec3(uView[0][0], uView[1][0], uView[2][0]);
    vec3 up = vec3(uView[0][1], uView[1][1], uView[2][1]);
    vec3 world = aCentreSize.xyz + (right * corner.x + up * corner.y) * (0.5 * aCentreSize.w);
    vCorner = corner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The falloff is squared and reaches zero at the disc's rim: halfway out, r = 0.5 gives 0.25 of
// the centre's light, and the quad's corners add no colour.
const char* const kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float glow = clamp(1.0 - r, 0.0, 1.0);
    glow *= glow;
    float fog = exp(-uFogDensity * distance(vWorld, uEye));
    fragColor = vec4(vColor.rgb * (vColor.a * glow * fog * 1.6), 1.0);
}
)";

// Counted in particles: it sizes the first CPU reservation and is the least the GPU buffer is ever
// allocated for.
constexpr std::size_t kInitialCapacity = 4096;

} // namespace

GlParticlePass::GlParticlePass()
    : program_("particles", kVertex, kFragment), vertexArray_(GlObject::vertexArray()), instanceBuffer_(GlObject::buffer()) {
    viewProjection_ = program_.uniform("uViewProjection");
    view_ = program_.uniform("uView");
    eye_ = program_.uniform("uEye");
    fogDensity_ = program_.uniform("uFogDensity");
    instances_.reserve(kInitialCapacity);
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(0);
    // Four floats starting at position take in size as well, so size must stay directly behind
    // position in Instance.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Instance, position)));
    // A divisor of 1 advances the attribute once per particle instead of once per corner.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

void GlParticlePass::gather(const RenderScene& scene, std::uint32_t cullingMask) {
    instances_.clear();
    for (const EmitterDraw& item : scene.emitters()) {
        // Layer 3 is drawn when bit 3 of the mask (value 8) is set. The layer must stay below 32,
        // the width of the mask.
        if (((cullingMask >> item.layer) & 1u) == 0) continue;
        for (const Particle& particle : item.emitter->particles()) {
            // Fades out and swells a little over its life.
            const float life = particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
            // At age 1 of lifetime 4, life is 0.25: alpha is scaled by 0.75 and size by 1.125. A
            // lifetime of zero counts as fully aged, which gives alpha 0.
            const float alpha = particle.color.a * (1 - life);
            const float size = particle.size * (1 + 0.5f * life);
            const Vec3 p = particle.position;
            instances_.push_back({{p.x, p.y, p.z}, size, {particle.color.r, particle.color.g, particle.color.b, alpha}});
        }
    }
}

int GlParticlePass::draw(const RenderScene& scene, const CameraView& view, std::uint32_t cullingMask, const WorldLook& look) {
    if (!program_.valid() || scene.emitters().empty()) return 0;
    gather(scene, cullingMask);
    if (instances_.empty()) return 0;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    // Half as much again is allocated so that a slowly growing crowd does not reallocate every
    // frame. At 32 bytes each, 5000 particles need 160000 bytes and get 240000. The buffer keeps
    // its name, so the vertex array's recorded layout stays valid.
    if (bytes > bufferCapacity_) {
        bufferCapacity_ = std::max(bytes + bytes / 2, kInitialCapacity * sizeof(Instance));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    program_.use();
    GlProgram::set(viewProjection_, view.viewProjection);
    GlProgram::set(view_, view.view);
    GlProgram::set(eye_, view.eye);
    GlProgram::set(fogDensity_, look.fogDensity);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but do not write it, or near discs would cut
    // holes in those behind them. The mask is restored below because a later depth clear obeys it
    // too.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(vertexArray_.id());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return static_cast<int>(instances_.size());
}

} // namespace hr
