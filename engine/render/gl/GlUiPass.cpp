#include "engine/render/gl/GlUiPass.h"

#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/UiDrawList.h"

#include <vector>

namespace hr {
namespace {

// Positions are pixels from the bottom left: x = 960 on a screen 1920 wide lands at 0 in clip
// space. Style holds the shape, its parameter, the fill code and the fill amount, passed flat so
// the codes reach the fragment shader unblended. The fill code packs method * 16 + origin * 2 +
// clockwise: 53 is method 3 (radial), origin 2 (top), clockwise.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aLocalSize;
layout(location = 2) in vec4 aStyle;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vSize;
flat out vec4 vStyle;
out vec4 vColor;
void main() {
    vUv = aPositionUv.zw;
    vLocal = aLocalSize.xy;
    vSize = aLocalSize.zw;
    vStyle = aStyle;
    vColor = aColor;
    gl_Position = vec4(aPositionUv.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are distance fields in pixels, so edges stay one pixel soft at any size.
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vSize;
flat in vec4 vStyle;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;

const float TAU = 6.28318530718;

float boxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - (halfSize - radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float filled(vec2 local, int code, float amount) {
    int method = code / 16;
    int origin = (code / 2) % 8;
    bool clockwise = (code % 2) == 1;
    if (method == 0 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    if (method == 1) return (origin == 1 ? 1.0 - local.x : local.x) <= amount ? 1.0 : 0.0;
    if (method == 2) return (origin == 1 ? 1.0 - local.y : local.y) <= amount ? 1.0 : 0.0;
    // Radial: angles run clockwise on screen from straight down; origin 0 bottom, 1 right, 2 top, 3 left.
    vec2 d = local - 0.5;
    float angle = atan(-d.x, -d.y);
    float start = origin == 1 ? 0.75 * TAU : origin == 2 ? 0.5 * TAU : origin == 3 ? 0.25 * TAU : 0.0;
    float swept = mod(clockwise ? angle - start : start - angle, TAU) / TAU;
    return swept <= amount ? 1.0 : 0.0;
}

void main() {
    int shape = int(vStyle.x + 0.5);
    float param = vStyle.y;
    vec2 halfSize = 0.5 * vSize;
    vec2 p = (vLocal - 0.5) * vSize;
    float shorter = min(halfSize.x, halfSize.y);
    vec4 paint = vec4(1.0);
    float coverage = 1.0;
    if (shape == 1) {
        coverage = clamp(0.5 - boxDistance(p, halfSize, min(param, shorter)), 0.0, 1.0);
    } else if (shape == 2 || shape == 3) {
        float d = (length(p / max(halfSize, vec2(1e-3))) - 1.0) * shorter;
        if (shape == 3) d = abs(d + 0.5 * param) - 0.5 * param;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    } else if (shape == 4) {
        float r = clamp(1.0 - length(p / max(halfSize, vec2(1e-3))), 0.0, 1.0);
        coverage = r * r;
    } else if (shape == 5) {
        coverage = texture(uAtlas, vUv).r;
    } else if (shape == 6) {
        paint = texture(uImage, vUv);
    } else if (shape == 7) {
        float radius = min(param, shorter);
        float thickness = max(1.0, radius / 8.0);
        float d = abs(boxDistance(p, halfSize, radius) + 0.5 * thickness) - 0.5 * thickness;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    coverage *= filled(vLocal, int(vStyle.z + 0.5), vStyle.w);
    fragColor = vec4(vColor.rgb * paint.rgb, vColor.a * paint.a * coverage);
}
)";

// Room for 16384 vertices and 24576 indices before the first regrowth.
constexpr int kInitialQuads = 4096;

} // namespace

GlUiPass::GlUiPass()
    : program_("ui", kVertex, kFragment),
      vertexArray_(GlObject::vertexArray()),
      vertices_(GlObject::buffer()),
      indices_(GlObject::buffer()),
      atlasTexture_(GlObject::texture()) {
    screen_ = program_.uniform("uScreen");
    program_.use();
    GlProgram::set(program_.uniform("uAtlas"), 0);
    GlProgram::set(program_.uniform("uImage"), 1);
    glUseProgram(0);

    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, localX)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    ensureCapacity(kInitialQuads);
    glBindVertexArray(0);

    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Grows both buffers and never shrinks them. At least doubling keeps regrowth rare: from 4096, a
// need of 5000 gives 8192 and a need of 20000 gives 20000. The caller must have the vertex array
// bound, and must upload its vertices afterwards, since a resize drops the old contents.
void GlUiPass::ensureCapacity(int quads) {
    if (quads <= quadCapacity_) return;
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    // The same two triangles per quad for ever, so only vertices are streamed.
    std::vector<GLuint> quadIndices(static_cast<std::size_t>(quadCapacity_) * 6);
    for (int q = 0; q < quadCapacity_; ++q) {
        const GLuint base = static_cast<GLuint>(q * 4);
        // Corners 1 and 2 are the diagonal both triangles share. Quad 1 gives 4, 5, 6 and 6, 5, 7,
        // so the vertices of a quad must arrive in that zigzag order.
        const GLuint corners[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
        std::copy(std::begin(corners), std::end(corners), quadIndices.begin() + q * 6);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * sizeof(GLuint)), quadIndices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_) * 4 * static_cast<GLsizeiptr>(sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
}

void GlUiPass::refreshAtlas(GlyphAtlas& atlas) {
    // The texture is made at the atlas's size, and again when the atlas has grown (and been emptied).
    if (atlas.size() != atlasSize_) {
        atlasSize_ = atlas.size();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    }
    if (atlas.pending().empty()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const GlyphAtlas::Upload& glyph : atlas.pending()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED, GL_UNSIGNED_BYTE, atlas.staged() + glyph.offset);
    }
    atlas.uploaded();
}

int GlUiPass::draw(const UiDrawList& list, GlyphAtlas& atlas, int screenWidth, int screenHeight) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    refreshAtlas(atlas);
    if (!program_.valid() || list.quadCount() == 0) return 0;
    glBindVertexArray(vertexArray_.id());
    ensureCapacity(list.quadCount());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)), list.vertices().data());

    program_.use();
    GlProgram::set(screen_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int draws = 0;
    for (const UiBatch& batch : list.batches()) {
        if (batch.quadCount == 0) continue;
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(GLuint)));
        ++draws;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return draws;
}

} // namespace hr
