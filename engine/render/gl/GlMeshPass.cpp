/*
 * Draws one camera's meshes with forward lighting, fog, optional gloss and grid lines. drawOpaque
 * picks a shader variant, culls the scene by layer and bounding sphere, splits what is left into
 * two sorted lists and draws the opaque one; drawSeeThrough later blends the other. Between the
 * two calls the pass keeps the program, view, look, occluder and indices into the scene's mesh
 * list, so the calls must come in that order on an unchanged scene. Shader variants are built on
 * demand and kept for the life of the pass.
 */
#include "engine/render/gl/GlMeshPass.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/GlAxes.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/RenderScene.h"
#include "engine/render/gl/WorldLook.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hr {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// OCCLUDED leaves out what an earlier camera saw something nearer than: the point is projected
// into that camera, its stored depth turned back into a distance and compared with the point's.
// Glossier surfaces get a sharper highlight (a broad sheen on the ground, a tight spot on a
// ship's paint), and a highlight lifts the lit colour towards kShineCeiling rather than adding to
// it: a flat plate facing the sun turns a paler shade of its paint instead of burning to white.
// Grid lines are as wide as asked where that covers a pixel; thinner, they keep their share of
// the pixel instead of breaking into dots, and fade out where the cells shrink below a few pixels.
const char* const kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec3 uEye;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogScale;
uniform vec3 uHorizon;
uniform float uGloss;
uniform vec4 uGrid; // cell along u and v (0: no lines), line width, 1 when drawn
uniform vec3 uGridColor;
const float kShineCeiling = 0.92;
#ifdef OCCLUDED
uniform sampler2D uOccluderDepth;
uniform mat4 uOccluderViewProjection;
uniform vec2 uOccluderClip;
uniform vec4 uOccluderViewport;
#endif
out vec4 fragColor;

float gridLines(vec2 uv) {
    vec2 cell = max(uGrid.xy, vec2(1e-4));
    vec2 pixel = max(fwidth(uv), vec2(1e-5));
    vec2 halfWidth = max(vec2(uGrid.z * 0.5), pixel * 0.5);
    vec2 toLine = abs(fract(uv / cell + 0.5) - 0.5) * cell;
    vec2 cover = clamp((halfWidth - toLine) / pixel + 0.5, 0.0, 1.0) * (uGrid.z * 0.5 / halfWidth);
    cover *= step(1e-4, uGrid.xy) * (1.0 - smoothstep(0.15, 0.35, pixel / cell));
    return max(cover.x, cover.y);
}

void main() {
#ifdef OCCLUDED
    vec4 clip = uOccluderViewProjection * vec4(vWorld, 1.0);
    if (clip.w > 0.0) {
        vec2 ndc = clip.xy / clip.w;
        if (abs(ndc.x) < 1.0 && abs(ndc.y) < 1.0) {
            vec2 uv = uOccluderViewport.xy + (ndc * 0.5 + 0.5) * uOccluderViewport.zw;
            float stored = texture(uOccluderDepth, uv).r * 2.0 - 1.0;
            float n = uOccluderClip.x, f = uOccluderClip.y;
            float nearest = 2.0 * n * f / (f + n - stored * (f - n));
            if (clip.w > nearest * 1.002 + 0.05) discard;
        }
    }
#endif
    vec4 base = uColor * vColor;
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = mix(base.rgb * (uAmbient + uLightColor * diffuse), base.rgb, uUnlit) + uEmission;
#ifdef GLOSS
    if (uGloss > 0.0) {
        vec3 toEye = normalize(uEye - vWorld);
        float facing = max(dot(normal, toEye), 0.0);
        float sharpness = exp2(mix(3.0, 8.0, uGloss));
        float highlight = pow(max(dot(normal, normalize(toEye - uLightDirection)), 0.0), sharpness);
        float sheen = pow(1.0 - facing, 4.0);
        vec3 shine = min(uGloss * (uLightColor * highlight + uHorizon * sheen * 0.6), vec3(1.0));
        lit += shine * max(vec3(kShineCeiling) - lit, vec3(0.0));
    }
#endif
    if (uGrid.w > 0.0) lit += uGridColor * gridLines(vUv);
    float fog = exp(-uFogDensity * uFogScale * distance(vWorld, uEye));
    fragColor = vec4(mix(uFogColor, lit, fog), base.a);
}
)";

// Inverse transpose of the upper 3x3, so normals stay perpendicular under any scale.
void normalMatrix(const Mat4& world, float out[9]) {
    // Reading the inverse with row and column swapped transposes it, while the output is filled
    // column by column as GL expects. A scale of (2, 1, 1) gives a diagonal of (0.5, 1, 1); the
    // fragment shader normalizes the result, so only its direction matters.
    const Mat4 inverted = inverse(world);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = inverted(col, row);
}

// The columns of a rotation times a per-axis scale are as long as the scale factors. Taking the
// longest keeps the bounding sphere around the mesh: scales of 1, 3 and 2 turn a radius of 2 into
// 6.
float largestScale(const Mat4& m) {
    float largest = 0;
    for (int col = 0; col < 3; ++col) largest = std::max(largest, length(Vec3{m(0, col), m(1, col), m(2, col)}));
    return largest;
}

// Only the material's alpha decides. The alpha of vertex colours is multiplied into the output
// colour as well, but does not move a mesh into the blended list.
bool isSeeThrough(const MeshRenderer& renderer) { return renderer.material.color.a < 0.999f; }

// Where a mesh is drawn for a camera: a backdrop moves across the ground with the eye.
Mat4 placed(const MeshDraw& item, const CameraView& view) {
    // The shift is applied after the mesh's own transform and leaves the height alone, so a
    // backdrop keeps its level when the eye climbs. Culling and drawing both place meshes through
    // here and so agree on where they are.
    if (!item.renderer->followsEye) return item.world;
    return Mat4::translation({view.eye.x, 0, view.eye.z}) * item.world;
}

} // namespace

// One compiled shader variant with its uniform locations looked up once. A variant may not use
// each uniform named here; GL reports location -1 for those and ignores writes to it, so drawOne
// can set the gloss without asking which variant it has.
struct GlMeshPass::Program {
    // The fragment source has no version line of its own, because GLSL wants that line ahead of
    // the defines that are put together here.
    Program(bool occluded, bool glossy)
        : program(occluded ? "mesh behind earlier cameras" : "mesh", kVertex,
                  (std::string("#version 330 core\n") + (occluded ? "#define OCCLUDED\n" : "") + (glossy ? "#define GLOSS\n" : "") +
                   kFragment)
                      .c_str()) {
        viewProjection = program.uniform("uViewProjection");
        model = program.uniform("uModel");
        normalMatrix = program.uniform("uNormalMatrix");
        eye = program.uniform("uEye");
        color = program.uniform("uColor");
        emission = program.uniform("uEmission");
        unlit = program.uniform("uUnlit");
        lightDirection = program.uniform("uLightDirection");
        lightColor = program.uniform("uLightColor");
        ambient = program.uniform("uAmbient");
        fogColor = program.uniform("uFogColor");
        fogDensity = program.uniform("uFogDensity");
        horizon = program.uniform("uHorizon");
        fogScale = program.uniform("uFogScale");
        gloss = program.uniform("uGloss");
        grid = program.uniform("uGrid");
        gridColor = program.uniform("uGridColor");
        occluderViewProjection = program.uniform("uOccluderViewProjection");
        occluderClip = program.uniform("uOccluderClip");
        occluderViewport = program.uniform("uOccluderViewport");
        // A sampler's unit is stored in the program, so setting it once is enough, but glUniform
        // calls reach only the program in use. Unit 0 must match the unit that setFrameUniforms
        // binds the depth texture to.
        if (occluded && program.valid()) {
            program.use();
            GlProgram::set(program.uniform("uOccluderDepth"), 0);
        }
    }

    // Needs this program to be in use already. These values hold for the whole camera; what
    // differs from mesh to mesh is set in drawOne.
    void setFrameUniforms(const CameraView& view, const WorldLook& look, const Occluder* occluder) const {
        GlProgram::set(viewProjection, view.viewProjection);
        GlProgram::set(eye, view.eye);
        GlProgram::set(lightDirection, look.lightDirection);
        GlProgram::setRgb(lightColor, look.lightColor);
        GlProgram::setRgb(ambient, look.ambient);
        GlProgram::setRgb(fogColor, look.fogColor);
        GlProgram::set(fogDensity, look.fogDensity);
        GlProgram::setRgb(horizon, look.skyHorizon);
        if (!occluder) return;
        GlProgram::set(occluderViewProjection, occluder->viewProjection);
        // The shader turns stored depth back into distance with these two, so they must be the
        // clip planes the depth was drawn with. For 0.3 and 1000, a stored 0 gives 0.3 and a
        // stored 1 gives 1000. A point is dropped only past a small margin: behind a surface at
        // 100 it must lie beyond 100.25, which keeps rounding from eating into surfaces that
        // coincide.
        GlProgram::set(occluderClip, occluder->nearClip, occluder->farClip);
        glUniform4fv(occluderViewport, 1, occluder->viewport);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, occluder->depthTexture);
    }

    GlProgram program;
    GLint viewProjection, model, normalMatrix, eye, color, emission, unlit;
    GLint lightDirection, lightColor, ambient, fogColor, fogDensity, fogScale, horizon, gloss, grid, gridColor;
    GLint occluderViewProjection, occluderClip, occluderViewport;
};

GlMeshPass::GlMeshPass() {
    programs_[programIndex(false, true)] = std::make_unique<Program>(false, true); // the full look's, needed first
    opaque_.reserve(512);
    seeThrough_.reserve(256);
}

GlMeshPass::~GlMeshPass() = default;

// Maps the two switches to 0..3, matching the four slots of programs_: occluded without gloss is
// 2, occluded with gloss is 3.
std::size_t GlMeshPass::programIndex(bool occluded, bool glossy) { return (occluded ? 2u : 0u) + (glossy ? 1u : 0u); }

// The slot keeps its program even when it failed to build, so a broken shader is not compiled
// again on each draw. The programs stay where they are on the heap, which lets program_ point at
// one between calls.
const GlMeshPass::Program& GlMeshPass::programFor(const Occluder* occluder, bool glossy) {
    std::unique_ptr<Program>& slot = programs_[programIndex(occluder != nullptr, glossy)];
    if (!slot) slot = std::make_unique<Program>(occluder != nullptr, glossy);
    return *slot;
}

// Sets everything both steps share, and is run again for the see-through step because other
// drawing may have changed the program or the GL state in between. view_ and look_ must be set
// first.
void GlMeshPass::useProgram(const Program& program) const {
    program.program.use();
    program.setFrameUniforms(*view_, *look_, occluder_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(kWorldFrontFace);
}

int GlMeshPass::drawOpaque(const RenderScene& scene, const CameraView& view, std::uint32_t cullingMask, const WorldLook& look,
                           GlMeshCache& meshes, const Occluder* occluder, bool glossy) {
    // Emptied before the early return below, so a camera whose program is invalid leaves no meshes
    // of the previous camera behind. Clearing keeps the reserved memory.
    opaque_.clear();
    seeThrough_.clear();
    const Program& program = programFor(occluder, glossy);
    program_ = program.program.valid() ? &program : nullptr;
    // Addresses are kept, not copies: the caller's view, look and occluder must stay alive and
    // unchanged until drawSeeThrough has run.
    view_ = &view;
    look_ = &look;
    occluder_ = occluder;
    if (!program_) return 0;

    const auto& draws = scene.meshes();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& item = draws[i];
        // Bit n of the mask stands for layer n, so a mask of 5 draws layers 0 and 2. Layers must
        // stay below 32, the width of the mask.
        if (((cullingMask >> item.layer) & 1u) == 0) continue;
        const GpuMesh& gpu = meshes.get(item.renderer->mesh);
        // A mesh that could not be uploaded has no indices; it is neither drawn nor counted.
        if (gpu.indexCount == 0) continue;
        const Mat4 world = placed(item, view);
        const Vec3 centre = transformPoint(world, gpu.boundsCentre);
        const float radius = gpu.boundsRadius * largestScale(world);
        if (!view.mayShow(centre, radius)) continue;
        // Opaque ones by their nearest point, see-through ones by their centre.
        if (isSeeThrough(*item.renderer)) seeThrough_.push_back({i, distance(centre, view.eye)});
        else opaque_.push_back({i, distance(centre, view.eye) - radius});
    }
    // The distance is negative when the eye is inside a mesh's sphere, which puts it first: a
    // ground plate with its centre 50 away and a radius of 60 sorts at -10, ahead of a ship at 20.
    std::sort(opaque_.begin(), opaque_.end(), [](const InView& a, const InView& b) { return a.distance < b.distance; });

    useProgram(program);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const InView& item : opaque_) drawOne(program, scene, item.index, meshes);
    glBindVertexArray(0);
    if (occluder) glBindTexture(GL_TEXTURE_2D, 0);
    // Includes the see-through meshes, although they are not drawn until drawSeeThrough.
    return static_cast<int>(opaque_.size() + seeThrough_.size());
}

void GlMeshPass::drawSeeThrough(const RenderScene& scene, GlMeshCache& meshes) {
    if (!program_ || seeThrough_.empty()) return;
    // Blending over what is already there depends on order, so the farthest mesh must go down
    // first. The sort is by whole mesh; triangles within one mesh keep their index order.
    std::sort(seeThrough_.begin(), seeThrough_.end(), [](const InView& a, const InView& b) { return a.distance > b.distance; });
    useProgram(*program_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against the opaque depth but leave none of their own, so
    // one cannot cut away another that overlaps it.
    glDepthMask(GL_FALSE);
    for (const InView& item : seeThrough_) drawOne(*program_, scene, item.index, meshes);
    // Depth writes have to come back on, since glClear obeys this mask too and a later depth clear
    // would otherwise do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (occluder_) glBindTexture(GL_TEXTURE_2D, 0);
}

// The index refers to scene.meshes() as it stood in drawOpaque, so adding or removing meshes
// between the two steps would draw the wrong ones.
void GlMeshPass::drawOne(const Program& program, const RenderScene& scene, std::size_t index, GlMeshCache& meshes) const {
    const MeshDraw& item = scene.meshes()[index];
    const Material& material = item.renderer->material;
    const GpuMesh& gpu = meshes.get(item.renderer->mesh);
    const Mat4 world = placed(item, *view_);
    float normals[9];
    normalMatrix(world, normals);
    GlProgram::set(program.model, world);
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normals);
    GlProgram::set(program.color, material.color);
    // A material that does not emit gets a factor of 0 and so adds black. Intensities above 1 are
    // allowed through: a colour of (1, 0.5, 0) at intensity 2 is sent as (2, 1, 0).
    const float glow = material.emits() ? material.emissionIntensity : 0.0f;
    GlProgram::set(program.emission, Vec3{material.emissionColor.r * glow, material.emissionColor.g * glow, material.emissionColor.b * glow});
    // At 1 the shader's mix drops the sun and ambient terms and keeps the plain base colour;
    // emission, gloss, grid and fog still apply.
    GlProgram::set(program.unlit, material.unlit ? 1.0f : 0.0f);
    GlProgram::set(program.gloss, material.gloss);
    GlProgram::set(program.fogScale, material.fogScale);
    const GridLines& lines = material.grid;
    glUniform4f(program.grid, lines.cell.x, lines.cell.y, lines.width, lines.drawn() ? 1.0f : 0.0f);
    GlProgram::setRgb(program.gridColor, lines.color);
    glBindVertexArray(gpu.vertexArray.id());
    // The null pointer is a byte offset of 0 into the index buffer that the bound vertex array
    // remembers, and the indices have to be 32-bit.
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace hr
