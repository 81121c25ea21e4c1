#pragma once
#include "engine/render/gl/CameraView.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace hr {

/// How the UI shader fills a quad.
enum class UiShape : std::uint8_t { Box, Rounded, Ellipse, Ring, Glow, Glyph, Texture, Frame };

/// The part of a shape that is drawn (an Image's fill amount).
struct UiFill {
    enum class Method : std::uint8_t { Whole, Horizontal, Vertical, Radial };
    Method method = Method::Whole;
    float amount = 1;
    /// As Image::fillOrigin.
    int origin = 0;
    bool clockwise = true;
};

/// One corner of a UI quad, as the UI shader reads it.
struct UiVertex {
    float x, y;            // screen pixels, origin bottom-left
    float u, v;            // atlas or texture coordinates
    float localX, localY;  // 0..1 across the shape's box
    float width, height;   // the shape's box in pixels
    float shape, param;    // UiShape and its size parameter in pixels
    float fill, amount;    // fill method * 16 + origin * 2 + clockwise, and the fill amount
    std::uint8_t color[4]; // straight alpha
};

/// A run of quads drawn with one texture and one clip rectangle.
struct UiBatch {
    unsigned texture = 0; // 0: none needed
    bool clipped = false;
    PixelRect clip;
    int firstQuad = 0;
    int quadCount = 0;
};

/// The UI of a frame as quads in drawing order, split into batches only where the texture or the
/// clip changes. Its storage is kept between frames.
class UiDrawList {
public:
    void clear();
    /// Clips the quads that follow (null: no clip).
    void setClip(const PixelRect* clip);

    void addShape(const Rect& rect, Color color, UiShape shape, float param, const UiFill& fill = {});
    /// A straight stroke from a to b (pixels), `thickness` wide, with round ends.
    void addSegment(Vec2 a, Vec2 b, float thickness, Color color);
    /// A texture over a rectangle, the texture's whole area.
    void addTexture(const Rect& rect, Color color, unsigned texture);
    /// A glyph from the atlas; slant moves the top edge right by that many pixels.
    void addGlyph(const Rect& rect, float slant, float u0, float v0, float u1, float v1, Color color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

private:
    UiBatch& batchFor(unsigned texture);
    void addQuad(const UiVertex (&corners)[4], unsigned texture);
    void addFrameBand(const UiVertex (&box)[4]);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    bool clipped_ = false;
    PixelRect clip_;
};

} // namespace hr
