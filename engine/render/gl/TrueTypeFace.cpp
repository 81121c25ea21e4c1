/*
 * Reads a whole font file into memory and answers metric, box and bitmap queries from it through
 * stb_truetype. A face can only come from open, which returns null unless the data parsed and
 * holds a letter A. Sizes are pixels per em, and font units become pixels by one linear scale. To
 * draw a glyph, box gives the bitmap's size and place, then rasterize fills it from that same box.
 */
#include "engine/render/gl/TrueTypeFace.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace hr {
namespace {

constexpr float kOversampleBelow = 40; // pixel sizes under this are drawn twice as wide

int oversampleFor(float pixelSize) { return pixelSize < kOversampleBelow ? 2 : 1; }

} // namespace

struct TrueTypeFace::Info {
    stbtt_fontinfo font;
};

TrueTypeFace::TrueTypeFace() : info_(std::make_unique<Info>()) {}
// Defined here because unique_ptr can only delete Info where its full definition is visible.
TrueTypeFace::~TrueTypeFace() = default;

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warn("Font {} cannot be opened", file.string());
        return nullptr;
    }
    std::unique_ptr<TrueTypeFace> face(new TrueTypeFace());
    // stb keeps a pointer into these bytes, not a copy, so bytes_ must stay unchanged for as long
    // as info_ is used.
    face->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file goes straight to the failure branch; otherwise index 0 picks the first font of
    // a collection.
    const int offset = face->bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info_->font, face->bytes_.data(), offset)) {
        Log::warn("Font {} is not a TrueType font it can read", file.string());
        return nullptr;
    }
    stbtt_fontinfo& font = face->info_->font;
    face->unitsPerEmScale_ = stbtt_ScaleForMappingEmToPixels(&font, 1.0f);
    stbtt_GetFontVMetrics(&font, &face->ascent_, &face->descent_, &face->lineGap_);
    // A character the font lacks is stored as glyph 0, together with that glyph's advance.
    for (int c = 0; c < 256; ++c) {
        const int glyph = stbtt_FindGlyphIndex(&font, c);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
        face->latinGlyphs_[static_cast<std::size_t>(c)] = glyph;
        face->latinAdvances_[static_cast<std::size_t>(c)] = advance;
    }
    if (face->latinGlyphs_['A'] == 0) {
        Log::warn("Font {} has no Latin letters", file.string());
        return nullptr;
    }
    return face;
}

float TrueTypeFace::scale(float pixelSize) const { return unitsPerEmScale_ * pixelSize; }

int TrueTypeFace::glyphIndex(char32_t character) const {
    if (character < 256) return latinGlyphs_[character];
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(character));
}

bool TrueTypeFace::hasGlyph(char32_t character) const { return glyphIndex(character) != 0; }

float TrueTypeFace::advance(char32_t character, float pixelSize) const {
    if (character < 256) return static_cast<float>(latinAdvances_[character]) * scale(pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyphIndex(character), &advance, &bearing);
    return static_cast<float>(advance) * scale(pixelSize);
}

float TrueTypeFace::ascent(float pixelSize) const { return static_cast<float>(ascent_) * scale(pixelSize); }
// stb reports depth below the baseline as negative, so the sign is flipped to give callers a
// positive distance.
float TrueTypeFace::descent(float pixelSize) const { return static_cast<float>(-descent_) * scale(pixelSize); }
float TrueTypeFace::lineGap(float pixelSize) const { return static_cast<float>(lineGap_) * scale(pixelSize); }

GlyphBox TrueTypeFace::box(char32_t character, float pixelSize) const {
    const int oversample = oversampleFor(pixelSize);
    const float s = scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info_->font, glyphIndex(character), s * static_cast<float>(oversample), s, 0, 0, &x0, &y0, &x1, &y1);
    GlyphBox box;
    box.oversample = oversample;
    if (x1 <= x0 || y1 <= y0) return box; // a space: nothing to draw
    // The filter spreads each glyph over oversample - 1 more columns. At 20 px (oversample 2) with
    // x0 = 2 and x1 = 16, the width is 15 columns, the shift -0.25 and left 0.75 px.
    box.width = x1 - x0 + oversample - 1;
    box.height = y1 - y0;
    // The prefilter widens the glyph and shifts it; this undoes the shift (as stb's own packer does).
    const float shift = oversample > 1 ? -static_cast<float>(oversample - 1) / (2.0f * static_cast<float>(oversample)) : 0.0f;
    box.left = static_cast<float>(x0) / static_cast<float>(oversample) + shift;
    box.top = static_cast<float>(y0);
    return box;
}

void TrueTypeFace::rasterize(char32_t character, float pixelSize, const GlyphBox& box, std::uint8_t* pixels, int stride) const {
    if (box.width <= 0 || box.height <= 0) return;
    const float s = scale(pixelSize);
    float subX = 0, subY = 0;
    // The box must come from box() for the same character and size, since its width already counts
    // the filter's extra column. The shift returned in subX goes unused because box.left includes
    // it.
    stbtt_MakeGlyphBitmapSubpixelPrefilter(&info_->font, pixels, box.width, box.height, stride, s * static_cast<float>(box.oversample), s, 0,
                                           0, box.oversample, 1, &subX, &subY, glyphIndex(character));
}

} // namespace hr
