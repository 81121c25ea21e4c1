#include "engine/render/gl/UiDrawList.h"

#include <algorithm>
#include <array>

namespace hr {
namespace {

std::uint8_t toByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

void setColor(UiVertex& vertex, Color color) {
    vertex.color[0] = toByte(color.r);
    vertex.color[1] = toByte(color.g);
    vertex.color[2] = toByte(color.b);
    vertex.color[3] = toByte(color.a);
}

float fillCode(const UiFill& fill) {
    // The clamp keeps origin within its two bits so it cannot spill into the method. Radial with
    // origin 2, clockwise, gives 48 + 4 + 1 = 53.
    return static_cast<float>(static_cast<int>(fill.method) * 16 + std::clamp(fill.origin, 0, 3) * 2 + (fill.clockwise ? 1 : 0));
}

// Corners in the order lower-left, lower-right, upper-left, upper-right.
void boxCorners(UiVertex (&corners)[4], const Rect& rect, Color color, UiShape shape, float param, const UiFill& fill) {
    const float xs[2] = {rect.min.x, rect.min.x + rect.size.x};
    const float ys[2] = {rect.min.y, rect.min.y + rect.size.y};
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the index picks right over left and bit 1 top over bottom, so corner 2 is the
        // upper left.
        const int ix = i & 1, iy = i >> 1;
        UiVertex& vertex = corners[i];
        vertex.x = xs[ix];
        vertex.y = ys[iy];
        vertex.u = static_cast<float>(ix);
        vertex.v = static_cast<float>(iy);
        vertex.localX = static_cast<float>(ix);
        vertex.localY = static_cast<float>(iy);
        vertex.width = rect.size.x;
        vertex.height = rect.size.y;
        vertex.shape = static_cast<float>(shape);
        vertex.param = param;
        vertex.fill = fillCode(fill);
        vertex.amount = fill.amount;
        setColor(vertex, color);
    }
}

// The part [x0, x1] x [y0, y1] (0..1 across the box) of a quad: the shader sees the whole box's
// coordinates there, so the part draws exactly what the whole quad draws over it.
void partOf(UiVertex (&part)[4], const UiVertex (&whole)[4], float x0, float y0, float x1, float y1) {
    const float xs[2] = {x0, x1};
    const float ys[2] = {y0, y1};
    for (int i = 0; i < 4; ++i) {
        part[i] = whole[0];
        const float lx = xs[i & 1], ly = ys[i >> 1];
        part[i].x = whole[0].x + lx * whole[0].width;
        part[i].y = whole[0].y + ly * whole[0].height;
        part[i].u = part[i].localX = lx;
        part[i].v = part[i].localY = ly;
    }
}

bool sameClip(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

} // namespace

void UiDrawList::clear() {
    vertices_.clear();
    batches_.clear();
    clipped_ = false;
}

void UiDrawList::setClip(const PixelRect* clip) {
    clipped_ = clip != nullptr;
    // The rectangle is copied, so the caller's may go out of scope straight after the call.
    if (clip) clip_ = *clip;
}

UiBatch& UiDrawList::batchFor(unsigned texture) {
    if (!batches_.empty()) {
        UiBatch& last = batches_.back();
        const bool clipMatches = last.clipped == clipped_ && (!clipped_ || sameClip(last.clip, clip_));
        // Texture 0 fits beside any other. Under one clip, quads with textures 0, 5, 0, 7 make two
        // batches: the first takes on texture 5 and holds three quads, and 7 opens the second.
        const bool textureFits = texture == 0 || last.texture == 0 || last.texture == texture;
        if (clipMatches && textureFits) {
            if (texture != 0) last.texture = texture;
            return last;
        }
    }
    batches_.push_back({texture, clipped_, clip_, quadCount(), 0});
    return batches_.back();
}

void UiDrawList::addQuad(const UiVertex (&corners)[4], unsigned texture) {
    // The batch must be found before the vertices are appended, because a new batch takes the
    // current quad count as its first quad.
    UiBatch& batch = batchFor(texture);
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    ++batch.quadCount;
}

void UiDrawList::addShape(const Rect& rect, Color color, UiShape shape, float param, const UiFill& fill) {
    if (rect.size.x <= 0 || rect.size.y <= 0 || color.a <= 0) return;
    UiVertex corners[4];
    boxCorners(corners, rect, color, shape, param, fill);
    if (shape == UiShape::Frame) addFrameBand(corners);
    else addQuad(corners, 0);
}

// An outline touches only a band along the box's edges: four strips instead of the whole box, so
// the software renderer shades none of the panel's inside for it. A round corner's arc comes no
// further in from the nearer edge than at its middle, (1 - 1/sqrt 2) of the radius; the line is as
// thick as the UI shader draws it, and its soft edge half a pixel more.
void UiDrawList::addFrameBand(const UiVertex (&box)[4]) {
    const float width = box[0].width, height = box[0].height;
    const float radius = std::min(box[0].param, 0.5f * std::min(width, height));
    const float band = radius * 0.2929f + std::max(1.0f, radius / 8) + 1;
    if (2 * band >= std::min(width, height)) {
        addQuad(box, 0);
        return;
    }
    const float bx = band / width, by = band / height;
    UiVertex part[4];
    for (const auto& [x0, y0, x1, y1] : {std::array{0.0f, 0.0f, 1.0f, by}, {0.0f, 1 - by, 1.0f, 1.0f},
                                         {0.0f, by, bx, 1 - by}, {1 - bx, by, 1.0f, 1 - by}}) {
        partOf(part, box, x0, y0, x1, y1);
        addQuad(part, 0);
    }
}

void UiDrawList::addSegment(Vec2 a, Vec2 b, float thickness, Color color) {
    if (thickness <= 0 || color.a <= 0) return;
    // A pill as long as the segment plus its round ends, turned along it: the shader draws shapes
    // in the quad's own coordinates, so a turned quad draws a turned pill.
    const Vec2 span = b - a;
    const float length = hr::length(span);
    // Two equal points get an arbitrary direction, which avoids dividing by zero and leaves a
    // round dot.
    const Vec2 along = length > 0 ? span / length : Vec2{1, 0};
    const Vec2 across{-along.y, along.x};
    const float half = thickness * 0.5f;
    const Rect box{{0, 0}, {length + thickness, thickness}};
    UiVertex corners[4];
    boxCorners(corners, box, color, UiShape::Rounded, half, {});
    const Vec2 ends[2] = {a - along * half, b + along * half};
    for (int i = 0; i < 4; ++i) {
        // Only the positions are replaced; local coordinates and box size stay those of the
        // unturned pill. From (10,10) to (110,10) at thickness 4, the box is 104 by 4 and the
        // corners span x 8 to 112, y 8 to 12.
        const Vec2 at = ends[i & 1] + across * ((i >> 1) ? half : -half);
        corners[i].x = at.x;
        corners[i].y = at.y;
    }
    addQuad(corners, 0);
}

void UiDrawList::addTexture(const Rect& rect, Color color, unsigned texture) {
    if (rect.size.x <= 0 || rect.size.y <= 0 || color.a <= 0) return;
    UiVertex corners[4];
    boxCorners(corners, rect, color, UiShape::Texture, 0, {});
    addQuad(corners, texture);
}

void UiDrawList::addGlyph(const Rect& rect, float slant, float u0, float v0, float u1, float v1, Color color) {
    if (color.a <= 0) return;
    UiVertex corners[4];
    boxCorners(corners, rect, color, UiShape::Glyph, 0, {});
    // The atlas runs top to bottom, the screen bottom to top.
    const float us[2] = {u0, u1};
    const float vs[2] = {v1, v0};
    for (int i = 0; i < 4; ++i) {
        corners[i].u = us[i & 1];
        corners[i].v = vs[i >> 1];
        if (i >> 1) corners[i].x += slant;
    }
    // Glyphs pass texture 0, so text never splits a batch by texture.
    addQuad(corners, 0);
}

} // namespace hr
