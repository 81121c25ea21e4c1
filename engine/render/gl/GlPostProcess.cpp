#include "engine/render/gl/GlPostProcess.h"

#include "engine/math/MathUtil.h"
#include "engine/render/PostEffects.h"

namespace hr {
namespace {

const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps what lies above the threshold, with a soft knee so edges do not pop in and out.
const char* const kBrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 color = texture(uImage, vUv).rgb;
    float brightness = max(color.r, max(color.g, color.b));
    float knee = 0.5 * max(uThreshold, 0.001);
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float kept = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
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

const char* const kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloomNear;
uniform sampler2D uBloomFar;
uniform sampler2D uPrevious;
uniform float uBloom;
uniform float uBloomIntensity;
uniform float uBlend;
out vec4 fragColor;
void main() {
    vec3 color = texture(uScene, vUv).rgb;
    if (uBloom > 0.0) {
        color += (texture(uBloomNear, vUv).rgb + texture(uBloomFar, vUv).rgb) * uBloomIntensity;
    }
    color = clamp(color, 0.0, 1.0);
    if (uBlend > 0.0) color = mix(color, texture(uPrevious, vUv).rgb, uBlend);
    // Half a step of noise hides the bands a dark sky gradient makes in eight bits.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

constexpr float kMostBlend = 0.85f; // a blend of 1 would freeze the picture

void bindTexture(int unit, GLuint texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

GlPostProcess::GlPostProcess()
    : bright_("bloom bright pass", kFullScreenVertex, kBrightFragment),
      downsample_("downsample", kFullScreenVertex, kDownsampleFragment),
      blur_("blur", kFullScreenVertex, kBlurFragment),
      composite_("composite", kFullScreenVertex, kCompositeFragment),
      emptyVertexArray_(GlObject::vertexArray()) {
    brightThreshold_ = bright_.uniform("uThreshold");
    blurStep_ = blur_.uniform("uStep");
    compositeBloom_ = composite_.uniform("uBloom");
    compositeBloomIntensity_ = composite_.uniform("uBloomIntensity");
    compositeBlend_ = composite_.uniform("uBlend");
    composite_.use();
    GlProgram::set(composite_.uniform("uScene"), 0);
    GlProgram::set(composite_.uniform("uBloomNear"), 1);
    GlProgram::set(composite_.uniform("uBloomFar"), 2);
    GlProgram::set(composite_.uniform("uPrevious"), 3);
    glUseProgram(0);
}

void GlPostProcess::fullScreen(const GlProgram& program, GlFramebuffer& target) const {
    target.bind();
    program.use();
    glBindVertexArray(emptyVertexArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostProcess::blur(GlFramebuffer& image, GlFramebuffer& spare) {
    blur_.use();
    bindTexture(0, image.colorTexture());
    GlProgram::set(blurStep_, 1.0f / static_cast<float>(image.width()), 0.0f);
    fullScreen(blur_, spare);
    bindTexture(0, spare.colorTexture());
    blur_.use();
    GlProgram::set(blurStep_, 0.0f, 1.0f / static_cast<float>(image.height()));
    fullScreen(blur_, image);
}

void GlPostProcess::bloom(const GlFramebuffer& scene, const BloomEffect& settings) {
    const int w = scene.width(), h = scene.height();
    constexpr auto wide = GlFramebuffer::Format::Rgba16F;
    half_.ensure(w / 2, h / 2, wide, false);
    quarterA_.ensure(w / 4, h / 4, wide, false);
    quarterB_.ensure(w / 4, h / 4, wide, false);
    eighthA_.ensure(w / 8, h / 8, wide, false);
    eighthB_.ensure(w / 8, h / 8, wide, false);

    bright_.use();
    GlProgram::set(brightThreshold_, settings.threshold);
    bindTexture(0, scene.colorTexture());
    fullScreen(bright_, half_);
    bindTexture(0, half_.colorTexture());
    fullScreen(downsample_, quarterA_);
    blur(quarterA_, quarterB_);
    bindTexture(0, quarterA_.colorTexture());
    fullScreen(downsample_, eighthA_);
    blur(eighthA_, eighthB_);
}

void GlPostProcess::apply(const GlFramebuffer& scene, const PostEffects* effects, GlFramebuffer& frame) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    const BloomEffect* bloomOn = effects && effects->bloom && effects->bloom->enabled ? &*effects->bloom : nullptr;
    const MotionBlurEffect* blurOn = effects && effects->motionBlur && effects->motionBlur->enabled ? &*effects->motionBlur : nullptr;
    if (bloomOn) bloom(scene, *bloomOn);

    GlFramebuffer* target = &frame;
    float blend = 0;
    if (blurOn) {
        for (GlFramebuffer& each : history_) {
            if (each.width() != frame.width() || each.height() != frame.height()) historyValid_ = false;
            each.ensure(frame.width(), frame.height(), GlFramebuffer::Format::Rgba8, false);
        }
        if (historyValid_) blend = clamp01(blurOn->amount) * kMostBlend;
        current_ = 1 - current_;
        target = &history_[current_];
    }

    composite_.use();
    GlProgram::set(compositeBloom_, bloomOn ? 1.0f : 0.0f);
    GlProgram::set(compositeBloomIntensity_, bloomOn ? bloomOn->intensity : 0.0f);
    GlProgram::set(compositeBlend_, blend);
    bindTexture(0, scene.colorTexture());
    bindTexture(1, bloomOn ? quarterA_.colorTexture() : 0);
    bindTexture(2, bloomOn ? eighthA_.colorTexture() : 0);
    bindTexture(3, blurOn ? history_[1 - current_].colorTexture() : 0);
    fullScreen(composite_, *target);

    if (blurOn) {
        historyValid_ = true;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.id());
        glBlitFramebuffer(0, 0, frame.width(), frame.height(), 0, 0, frame.width(), frame.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        historyValid_ = false;
    }
    for (int unit = 3; unit >= 0; --unit) bindTexture(unit, 0);
    glBindVertexArray(0);
}

} // namespace hr
