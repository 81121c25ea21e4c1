#pragma once
#include "engine/render/gl/FontFace.h"

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace hr {

/// A TrueType file read with stb_truetype. Small sizes are drawn twice as wide in the atlas and
/// filtered back, which keeps thin stems sharp between pixels.
class TrueTypeFace final : public FontFace {
public:
    /// The face of a file, or null (with a log line) when it cannot be read or is not a font.
    static std::unique_ptr<TrueTypeFace> open(const std::filesystem::path& file);
    ~TrueTypeFace() override;

    bool hasGlyph(char32_t character) const override;
    float advance(char32_t character, float pixelSize) const override;
    float ascent(float pixelSize) const override;
    float descent(float pixelSize) const override;
    float lineGap(float pixelSize) const override;
    GlyphBox box(char32_t character, float pixelSize) const override;
    void rasterize(char32_t character, float pixelSize, const GlyphBox& box, std::uint8_t* pixels, int stride) const override;

private:
    struct Info;
    TrueTypeFace();
    float scale(float pixelSize) const;
    int glyphIndex(char32_t character) const;

    std::vector<unsigned char> bytes_;
    std::unique_ptr<Info> info_;
    float unitsPerEmScale_ = 0; // font units to pixels at a pixel size of 1
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    // Glyph indices and advances of the first 256 characters, looked up on every layout.
    std::array<int, 256> latinGlyphs_{};
    std::array<int, 256> latinAdvances_{};
};

} // namespace hr
