#pragma once
#include <cstdint>

namespace hr {

/// Where a glyph's bitmap sits: its size in atlas pixels and its top-left corner relative to the
/// pen on the baseline, in screen pixels with y down.
struct GlyphBox {
    int width = 0;
    int height = 0;
    float left = 0;
    float top = 0;
    /// Atlas pixels per screen pixel across (oversampled glyphs are wider in the atlas).
    int oversample = 1;
};

/// One typeface at any pixel size (pixel size = the em in pixels).
class FontFace {
public:
    virtual ~FontFace() = default;

    virtual bool hasGlyph(char32_t character) const = 0;
    virtual float advance(char32_t character, float pixelSize) const = 0;
    /// Above the baseline, positive.
    virtual float ascent(float pixelSize) const = 0;
    /// Below the baseline, positive.
    virtual float descent(float pixelSize) const = 0;
    virtual float lineGap(float pixelSize) const = 0;

    virtual GlyphBox box(char32_t character, float pixelSize) const = 0;
    /// Draws the glyph's coverage (0..255) into a box-sized area of an 8-bit image.
    virtual void rasterize(char32_t character, float pixelSize, const GlyphBox& box, std::uint8_t* pixels, int stride) const = 0;
};

} // namespace hr
