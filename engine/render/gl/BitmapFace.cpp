/*
 * Turns the fixed grid of BitmapFont into metrics and pixels at any size. Every measure is a count
 * of grid cells times the cell size, so advance, box and ink scale together. Bold widens both
 * advance and box by one column to make room for its smear.
 */
#include "engine/render/gl/BitmapFace.h"

#include "engine/render/gl/BitmapFont.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

float cell(float pixelSize) { return pixelSize / BitmapFont::kRows; }

} // namespace

bool BitmapFace::hasGlyph(char32_t character) const { return BitmapFont::hasGlyph(character); }

float BitmapFace::advance(char32_t, float pixelSize) const {
    return static_cast<float>(BitmapFont::kAdvance + (bold_ ? 1 : 0)) * cell(pixelSize);
}

// The baseline row counts as ascent, so ascent and descent add up to exactly kRows cells, one
// pixelSize.
float BitmapFace::ascent(float pixelSize) const { return static_cast<float>(BitmapFont::kBaselineRow + 1) * cell(pixelSize); }

float BitmapFace::descent(float pixelSize) const {
    return static_cast<float>(BitmapFont::kRows - BitmapFont::kBaselineRow - 1) * cell(pixelSize);
}

float BitmapFace::lineGap(float pixelSize) const { return cell(pixelSize); }

GlyphBox BitmapFace::box(char32_t, float pixelSize) const {
    const int columns = BitmapFont::kColumns + (bold_ ? 1 : 0);
    GlyphBox box;
    // Rounded up so that a partly covered column keeps its pixel, and never below 1.
    box.width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(columns) * cell(pixelSize))));
    box.height = std::max(1, static_cast<int>(std::ceil(pixelSize)));
    box.left = 0;
    box.top = -ascent(pixelSize);
    return box;
}

bool BitmapFace::inkAt(char32_t character, int column, int row) const {
    return BitmapFont::ink(character, column, row) || (bold_ && BitmapFont::ink(character, column - 1, row));
}

void BitmapFace::rasterize(char32_t character, float pixelSize, const GlyphBox& box, std::uint8_t* pixels, int stride) const {
    const float size = cell(pixelSize);
    for (int y = 0; y < box.height; ++y) {
        // Samples at the pixel's centre: at size 18 a cell is 2 pixels, so y = 3 gives 3.5 / 2 =
        // 1.75, row 1.
        const int row = static_cast<int>((static_cast<float>(y) + 0.5f) / size);
        for (int x = 0; x < box.width; ++x) {
            const int column = static_cast<int>((static_cast<float>(x) + 0.5f) / size);
            pixels[y * stride + x] = inkAt(character, column, row) ? 255 : 0;
        }
    }
}

} // namespace hr
