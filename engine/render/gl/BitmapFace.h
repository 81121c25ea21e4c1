#pragma once
#include "engine/render/gl/FontFace.h"

namespace hr {

/// The built-in BitmapFont as a face: one em is its nine rows; bold smears the ink one column right.
class BitmapFace final : public FontFace {
public:
    explicit BitmapFace(bool bold) : bold_(bold) {}

    bool hasGlyph(char32_t character) const override;
    float advance(char32_t character, float pixelSize) const override;
    float ascent(float pixelSize) const override;
    float descent(float pixelSize) const override;
    float lineGap(float pixelSize) const override;
    GlyphBox box(char32_t character, float pixelSize) const override;
    void rasterize(char32_t character, float pixelSize, const GlyphBox& box, std::uint8_t* pixels, int stride) const override;

private:
    bool inkAt(char32_t character, int column, int row) const;
    bool bold_;
};

} // namespace hr
