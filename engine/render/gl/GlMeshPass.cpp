#include "engine/render/gl/GlMeshPass.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/GlAxes.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/RenderScene.h"
#include "engine/render/gl/WorldLook.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uEye;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = mix(base.rgb * (uAmbient + uLightColor * diffuse), base.rgb, uUnlit) + uEmission;
    float fog = exp(-uFogDensity * distance(vWorld, uEye));
    fragColor = vec4(mix(uFogColor, lit, fog), base.a);
}
)";

// Inverse transpose of the upper 3x3, so normals stay perpendicular under any scale.
void normalMatrix(const Mat4& world, float out[9]) {
    const Mat4 inverted = inverse(world);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = inverted(col, row);
}

float largestScale(const Mat4& m) {
    float largest = 0;
    for (int col = 0; col < 3; ++col) largest = std::max(largest, length(Vec3{m(0, col), m(1, col), m(2, col)}));
    return largest;
}

bool isSeeThrough(const MeshRenderer& renderer) { return renderer.material.color.a < 0.999f; }

} // namespace

GlMeshPass::GlMeshPass() : program_("mesh", kVertex, kFragment) {
    viewProjection_ = program_.uniform("uViewProjection");
    model_ = program_.uniform("uModel");
    normalMatrix_ = program_.uniform("uNormalMatrix");
    eye_ = program_.uniform("uEye");
    color_ = program_.uniform("uColor");
    emission_ = program_.uniform("uEmission");
    unlit_ = program_.uniform("uUnlit");
    lightDirection_ = program_.uniform("uLightDirection");
    lightColor_ = program_.uniform("uLightColor");
    ambient_ = program_.uniform("uAmbient");
    fogColor_ = program_.uniform("uFogColor");
    fogDensity_ = program_.uniform("uFogDensity");
    seeThrough_.reserve(256);
}

void GlMeshPass::setFrameUniforms(const CameraView& view, const WorldLook& look) const {
    GlProgram::set(viewProjection_, view.viewProjection);
    GlProgram::set(eye_, view.eye);
    GlProgram::set(lightDirection_, look.lightDirection);
    GlProgram::setRgb(lightColor_, look.lightColor);
    GlProgram::setRgb(ambient_, look.ambient);
    GlProgram::setRgb(fogColor_, look.fogColor);
    GlProgram::set(fogDensity_, look.fogDensity);
}

int GlMeshPass::draw(const RenderScene& scene, const CameraView& view, std::uint32_t cullingMask, const WorldLook& look, GlMeshCache& meshes) {
    if (!program_.valid()) return 0;
    program_.use();
    setFrameUniforms(view, look);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(kWorldFrontFace);

    seeThrough_.clear();
    int drawn = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const auto& draws = scene.meshes();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& item = draws[i];
        if (((cullingMask >> item.layer) & 1u) == 0) continue;
        const GpuMesh& gpu = meshes.get(item.renderer->mesh);
        if (gpu.indexCount == 0) continue;
        const Vec3 centre = transformPoint(item.world, gpu.boundsCentre);
        if (!view.mayShow(centre, gpu.boundsRadius * largestScale(item.world))) continue;
        ++drawn;
        if (isSeeThrough(*item.renderer)) {
            seeThrough_.push_back({i, distance(centre, view.eye)});
            continue;
        }
        drawOne(scene, i, meshes);
    }

    if (!seeThrough_.empty()) {
        std::sort(seeThrough_.begin(), seeThrough_.end(), [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const SeeThrough& item : seeThrough_) drawOne(scene, item.index, meshes);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return drawn;
}

void GlMeshPass::drawOne(const RenderScene& scene, std::size_t index, GlMeshCache& meshes) const {
    const MeshDraw& item = scene.meshes()[index];
    const Material& material = item.renderer->material;
    const GpuMesh& gpu = meshes.get(item.renderer->mesh);
    float normals[9];
    normalMatrix(item.world, normals);
    GlProgram::set(model_, item.world);
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, normals);
    GlProgram::set(color_, material.color);
    const float glow = material.emits() ? material.emissionIntensity : 0.0f;
    GlProgram::set(emission_, Vec3{material.emissionColor.r * glow, material.emissionColor.g * glow, material.emissionColor.b * glow});
    GlProgram::set(unlit_, material.unlit ? 1.0f : 0.0f);
    glBindVertexArray(gpu.vertexArray.id());
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace hr
