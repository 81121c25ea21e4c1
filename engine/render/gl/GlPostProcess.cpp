/*
 * Turns the finished scene into the window's picture through a chain of full-screen draws. present
 * runs the chain: it takes a blurred glow from the bright parts of the scene, blends the scene
 * with earlier frames for motion blur, and ends with a pass that adds glow, smooths edges and
 * dithers as the quality settings ask. The glow is added either onto the scene before the motion
 * blur or in the last pass, never in both. Small glow targets and one history target are kept
 * between frames, and the variants of the final and glow shaders are built when first needed.
 */
#include "engine/render/gl/GlPostProcess.h"

#include "engine/math/MathUtil.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderQuality.h"

#include <string>

namespace hr {
namespace {

// Makes one triangle from the vertex number alone: 0, 1 and 2 give corners (0,0), (2,0) and (0,2),
// which land at (-1,-1), (3,-1) and (-1,3). The part inside the screen has vUv running from 0 to
// 1, and there is no diagonal seam as with two triangles.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Four bilinear taps average a 4x4 block of the scene; what lies above the threshold is kept, in
// proportion to how far above it lies, so edges do not pop in and out.
const char* const kBrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(uImage, 0));
    vec3 sum = texture(uImage, vUv + texel * vec2(-1.0, -1.0)).rgb + texture(uImage, vUv + texel * vec2(1.0, -1.0)).rgb
             + texture(uImage, vUv + texel * vec2(-1.0, 1.0)).rgb + texture(uImage, vUv + texel * vec2(1.0, 1.0)).rgb;
    vec3 color = sum * 0.25;
    float brightness = max(color.r, max(color.g, color.b));
    float kept = clamp((brightness - uThreshold) / max(1.0 - uThreshold, 0.05), 0.0, 1.0);
    fragColor = vec4(color * kept, 1.0);
}
)";

// Four bilinear taps average a 4x4 block of the larger image.
const char* const kDownsampleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(uImage, 0));
    vec3 sum = texture(uImage, vUv + texel * vec2(-1.0, -1.0)).rgb + texture(uImage, vUv + texel * vec2(1.0, -1.0)).rgb
             + texture(uImage, vUv + texel * vec2(-1.0, 1.0)).rgb + texture(uImage, vUv + texel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(sum * 0.25, 1.0);
}
)";

// Nine-tap Gaussian in five bilinear fetches along one axis.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    vec3 sum = texture(uImage, vUv).rgb * 0.2270270270;
    sum += (texture(uImage, vUv + uStep * 1.3846153846).rgb + texture(uImage, vUv - uStep * 1.3846153846).rgb) * 0.3162162162;
    sum += (texture(uImage, vUv + uStep * 3.2307692308).rgb + texture(uImage, vUv - uStep * 3.2307692308).rgb) * 0.0702702703;
    fragColor = vec4(sum, 1.0);
}
)";

// The scene as it stands; blended onto the last frames by the blend unit for the motion blur.
const char* const kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uImage, vUv).rgb, 1.0);
}
)";

// The window's picture. SMOOTH_EDGES blends across the scene's edges along their direction, the
// way fast post-process anti-aliasing does; the glow levels are added on top, lifted because an
// eight-bit scene is at most white; a step of noise hides the bands a dark sky makes in eight bits.
const char* const kFinalFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlowNear;
uniform sampler2D uGlowFar;
uniform float uGlow;
out vec4 fragColor;

#ifdef SMOOTH_EDGES
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 sceneColor(vec2 uv) {
    vec2 px = 1.0 / vec2(textureSize(uScene, 0));
    vec3 centre = texture(uScene, uv).rgb;
    float nw = luma(texture(uScene, uv + vec2(-1.0, -1.0) * px).rgb);
    float ne = luma(texture(uScene, uv + vec2(1.0, -1.0) * px).rgb);
    float sw = luma(texture(uScene, uv + vec2(-1.0, 1.0) * px).rgb);
    float se = luma(texture(uScene, uv + vec2(1.0, 1.0) * px).rgb);
    float m = luma(centre);
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    if (highest - lowest < max(0.04, highest * 0.12)) return centre;
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * px;
    vec3 inner = 0.5 * (texture(uScene, uv - dir / 6.0).rgb + texture(uScene, uv + dir / 6.0).rgb);
    vec3 outer = 0.5 * inner + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float outerLuma = luma(outer);
    return (outerLuma < lowest || outerLuma > highest) ? inner : outer;
}
#else
vec3 sceneColor(vec2 uv) { return texture(uScene, uv).rgb; }
#endif

void main() {
    vec3 color = sceneColor(vUv);
#if GLOW_LEVELS > 0
    vec3 glow = texture(uGlowNear, vUv).rgb;
#if GLOW_LEVELS > 1
    glow += texture(uGlowFar, vUv).rgb;
#endif
    color += glow * (uGlow * 1.6);
#endif
#ifdef DITHER
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(clamp(color, 0.0, 1.0) + (noise - 0.5) / 255.0, 1.0);
#else
    fragColor = vec4(color, 1.0);
#endif
}
)";

// The glow alone, added onto the scene where it is drawn at the scene's size.
const char* const kGlowFragment = R"(
in vec2 vUv;
uniform sampler2D uGlowNear;
uniform sampler2D uGlowFar;
uniform float uGlow;
out vec4 fragColor;
void main() {
    vec3 glow = texture(uGlowNear, vUv).rgb;
#if GLOW_LEVELS > 1
    glow += texture(uGlowFar, vUv).rgb;
#endif
    fragColor = vec4(glow * (uGlow * 1.6), 1.0);
}
)";

constexpr float kMostBlend = 0.85f; // a blend of 1 would freeze the picture

// Leaves the given unit active, so a bare glBindTexture afterwards would act on that unit.
void bindTexture(int unit, GLuint texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

// The sampler uImage is not set for these four programs. GL starts uniforms at 0, so they read
// texture unit 0, and their callers bind the input there.
GlPostProcess::GlPostProcess()
    : bright_("bloom bright pass", kFullScreenVertex, kBrightFragment),
      downsample_("downsample", kFullScreenVertex, kDownsampleFragment),
      blur_("blur", kFullScreenVertex, kBlurFragment),
      copy_("motion blur", kFullScreenVertex, kCopyFragment),
      emptyVertexArray_(GlObject::vertexArray()) {
    brightThreshold_ = bright_.uniform("uThreshold");
    blurStep_ = blur_.uniform("uStep");
}

// The defines go between the version line, which GLSL wants first, and the shared source.
// GLOW_LEVELS is always defined because the source compares it as a number, while the other two
// are only tested for being there.
GlPostProcess::FinalPass::FinalPass(const Variant& variant)
    : program("final pass", kFullScreenVertex,
              (std::string("#version 330 core\n#define GLOW_LEVELS ") + std::to_string(variant.glowLevels) +
               (variant.smoothEdges ? "\n#define SMOOTH_EDGES" : "") + (variant.dither ? "\n#define DITHER\n" : "\n") +
               kFinalFragment)
                  .c_str()),
      glow(program.uniform("uGlow")) {
    // Scene on unit 0, near glow on 1 and far glow on 2. bindGlow relies on the last two, and
    // GlowPass uses the same numbers so that it serves both.
    program.use();
    GlProgram::set(program.uniform("uScene"), 0);
    GlProgram::set(program.uniform("uGlowNear"), 1);
    GlProgram::set(program.uniform("uGlowFar"), 2);
}

GlPostProcess::GlowPass::GlowPass(int glowLevels)
    : program("glow at the scene's size", kFullScreenVertex,
              (std::string("#version 330 core\n#define GLOW_LEVELS ") + std::to_string(glowLevels) + "\n" + kGlowFragment).c_str()),
      glow(program.uniform("uGlow")) {
    program.use();
    GlProgram::set(program.uniform("uGlowNear"), 1);
    GlProgram::set(program.uniform("uGlowFar"), 2);
}

// Packs the variant into an index of 0..11: one glow level with smooth edges and no dither is (1 *
// 2 + 1) * 2 + 0 = 6. This holds for glow levels 0 to 2; a third level would need more slots.
const GlPostProcess::FinalPass& GlPostProcess::finalPass(const FinalPass::Variant& variant) {
    const std::size_t index = static_cast<std::size_t>((variant.glowLevels * 2 + (variant.smoothEdges ? 1 : 0)) * 2 + (variant.dither ? 1 : 0));
    std::unique_ptr<FinalPass>& slot = finalPasses_[index];
    if (!slot) slot = std::make_unique<FinalPass>(variant);
    return *slot;
}

// glowLevels must be at least 1, because the slot is glowLevels - 1. The scene is const here only
// as an object: its pixels are changed.
void GlPostProcess::addGlow(const GlFramebuffer& scene, int glowLevels, float intensity) {
    std::unique_ptr<GlowPass>& slot = glowPasses_[static_cast<std::size_t>(glowLevels - 1)];
    if (!slot) slot = std::make_unique<GlowPass>(glowLevels);
    slot->program.use();
    GlProgram::set(slot->glow, intensity);
    bindGlow(glowLevels);
    glEnable(GL_BLEND);
    // Plain addition, with the sum held at white by the eight-bit target. The shader reads only
    // the glow targets, so the scene can be drawn into without being sampled at the same time.
    glBlendFunc(GL_ONE, GL_ONE);
    fullScreen(slot->program, scene);
    glDisable(GL_BLEND);
}

// Binds 0 where a level is not in use, so a unit does not go on holding a texture from an earlier
// pass.
void GlPostProcess::bindGlow(int glowLevels) const {
    bindTexture(1, glowLevels > 0 ? near_.colorTexture() : 0);
    bindTexture(2, glowLevels > 1 ? far_.colorTexture() : 0);
}

// Binding the target also sets the viewport to its size. The program's uniforms, its input
// textures and the blend state are the caller's to set beforehand.
void GlPostProcess::fullScreen(const GlProgram& program, const GlFramebuffer& target) const {
    target.bind();
    program.use();
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    glBindVertexArray(emptyVertexArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Blurs across into spare and then down back into image, so neither draw reads the texture it
// writes. Two passes of five fetches do the work of a full square kernel. spare must be as large
// as image, and its old content is lost.
void GlPostProcess::blur(GlFramebuffer& image, GlFramebuffer& spare) {
    blur_.use();
    bindTexture(0, image.colorTexture());
    // One texel along the axis being blurred: 1/480 for an image 480 wide. The shader's fractional
    // offsets fall between texels on purpose, so linear filtering fetches two of them at once.
    GlProgram::set(blurStep_, 1.0f / static_cast<float>(image.width()), 0.0f);
    fullScreen(blur_, spare);
    bindTexture(0, spare.colorTexture());
    blur_.use();
    GlProgram::set(blurStep_, 0.0f, 1.0f / static_cast<float>(image.height()));
    fullScreen(blur_, image);
}

// Leaves the glow in near_ and, for two levels, far_, and returns how many were made, at most 2
// however many are asked for. A 1920x1080 scene gives 480x270 and 120x67. The scene must be
// single-sampled, since a multisampled one has no colour texture to read.
int GlPostProcess::bloom(const GlFramebuffer& scene, const BloomEffect& settings, int levels) {
    const int w = scene.width(), h = scene.height();
    near_.ensure(w / 4, h / 4, GlFramebuffer::Depth::None);
    nearSpare_.ensure(w / 4, h / 4, GlFramebuffer::Depth::None);
    bright_.use();
    GlProgram::set(brightThreshold_, settings.threshold);
    bindTexture(0, scene.colorTexture());
    fullScreen(bright_, near_);
    if (levels > 1) {
        far_.ensure(w / 16, h / 16, GlFramebuffer::Depth::None);
        farSpare_.ensure(w / 16, h / 16, GlFramebuffer::Depth::None);
        // far_ is reduced from near_ before near_ is blurred below. It is a quarter of that size
        // each way, which is what the 4x4 average of the shader covers.
        bindTexture(0, near_.colorTexture());
        fullScreen(downsample_, far_);
        blur(far_, farSpare_);
    }
    blur(near_, nearSpare_);
    return levels > 1 ? 2 : 1;
}

// One target holds the last frames: the scene is blended onto it (scene * (1 - amount) + last *
// amount) instead of mixed with a copy into a second one, which would hold another scene's worth.
const GlFramebuffer& GlPostProcess::blendWithHistory(const GlFramebuffer& scene, float amount) {
    // Has to be compared before ensure takes on the new size. Storage that has just been remade
    // holds no earlier picture to blend with.
    if (history_.width() != scene.width() || history_.height() != scene.height()) historyValid_ = false;
    history_.ensure(scene.width(), scene.height(), GlFramebuffer::Depth::None);
    glEnable(GL_BLEND);
    // Without a valid history the factor is 0 and the scene simply replaces what is there.
    // Otherwise an amount of 0.5 gives 0.425, so the result is 0.575 of the scene plus 0.425 of
    // the history; amounts above 1 are held at 0.85.
    glBlendColor(0, 0, 0, historyValid_ ? clamp01(amount) * kMostBlend : 0.0f);
    glBlendFunc(GL_ONE_MINUS_CONSTANT_ALPHA, GL_CONSTANT_ALPHA);
    bindTexture(0, scene.colorTexture());
    fullScreen(copy_, history_);
    glDisable(GL_BLEND);
    historyValid_ = true;
    return history_;
}

// Takes a single-sampled scene and may draw the glow into it, so its pixels can differ afterwards.
// effects may be null, which leaves just the final pass.
void GlPostProcess::present(const GlFramebuffer& scene, const PostEffects* effects, const RenderQuality& quality,
                            int windowWidth, int windowHeight) {
    // Any of these left on by earlier passes could reject or clip the full-screen triangle. They
    // are still off on return, so later drawing has to enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    // Null stands for no bloom, whatever the cause: no effects, no bloom among them, bloom
    // disabled or a quality of zero levels. The later steps test only this pointer.
    const BloomEffect* glow =
        effects && effects->bloom && effects->bloom->enabled && quality.bloomLevels > 0 ? &*effects->bloom : nullptr;
    // The glow is taken from the scene before the motion blur here, so the blur's history carries
    // it instead of adding it up frame after frame.
    if (glow && quality.glowAtSceneSize) addGlow(scene, bloom(scene, *glow, quality.bloomLevels), glow->intensity);

    const MotionBlurEffect* motionBlur =
        effects && effects->motionBlur && effects->motionBlur->enabled ? &*effects->motionBlur : nullptr;
    // Forgets the old frames while motion blur is off, so switching it on again does not blend in
    // a picture from long before.
    if (!motionBlur) historyValid_ = false;
    const GlFramebuffer& picture = motionBlur ? blendWithHistory(scene, motionBlur->amount) : scene;

    // Stays 0 when the glow was already added at the scene's size, which keeps it from being added
    // twice. Otherwise it is taken from the blurred picture, so moving highlights glow along their
    // trails.
    const int glowLevels = glow && !quality.glowAtSceneSize ? bloom(picture, *glow, quality.bloomLevels) : 0;
    const FinalPass& last = finalPass({glowLevels, quality.edgeSmoothing, quality.dither});
    last.program.use();
    GlProgram::set(last.glow, glow ? glow->intensity : 0.0f);
    // Must come after bloom, which leaves its own images bound to unit 0.
    bindTexture(0, picture.colorTexture());
    bindGlow(glowLevels);
    // Framebuffer 0 is the window, which has no GlFramebuffer, so fullScreen cannot be used. The
    // viewport has to be set by hand, as the passes before may have left it at the size of a small
    // glow target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glBindVertexArray(emptyVertexArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Counting down leaves unit 0 active for code that binds textures without choosing a unit, and
    // frees the targets from the units before they are drawn into again.
    for (int unit = 2; unit >= 0; --unit) bindTexture(unit, 0);
    glBindVertexArray(0);
}

} // namespace hr
