#pragma once

namespace hr {

/// Sizes of glyphs, so texts can find which character lies under a point. The renderer's font
/// atlas supplies the real ones; until then (and headless) MonospaceMetrics stands in.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    /// Horizontal advance in pixels of one character at a font size in pixels.
    virtual float advance(char32_t character, float pixelSize, bool bold) const = 0;
    /// Distance in pixels between the baselines of two lines at a font size in pixels.
    virtual float lineHeight(float pixelSize) const = 0;
};

/// Every character as wide as 0.55 of the font size, lines 1.2 font sizes apart.
class MonospaceMetrics : public GlyphMetrics {
public:
    float advance(char32_t character, float pixelSize, bool bold) const override;
    float lineHeight(float pixelSize) const override;
};

} // namespace hr
