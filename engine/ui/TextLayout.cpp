/*
 * Breaks a text into lines, finds the scale at which they fit their box, and maps a screen point
 * back to a character. layOutText() runs breakLines() at full size and, on overflow, at scales
 * found by bisection; each run feeds the glyphs through a fresh LineBreaker into the same
 * TextLayout. characterAt() walks the stored lines at the stored scale, so it needs the text,
 * metrics and box size the layout was made from. Screen y grows upward, so lines go down from
 * top().
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/GlyphMetrics.h"

namespace hr {
namespace {

// Lower end of the scale search. No step tries it, so it is also the result when none of the tried
// scales fits.
constexpr float kSmallestScale = 0.05f;
constexpr int kFitSteps = 12;   // halvings of the scale's range: within 1/4096 of the best fit
constexpr float kSlack = 0.5f;  // pixels: the painter rounds line starts to whole pixels

// Lines under construction; a wrapped line breaks at its last space.
class LineBreaker {
public:
    LineBreaker(const TextBox& box, const GlyphMetrics& metrics, float scale, std::vector<TextLine>& lines)
        : box_(box), metrics_(metrics), ownPixels_(box.fontSize * box.pixelsPerUnit * scale), lines_(lines) {
        lines_.clear();
    }

    void add(const Glyph& glyph) {
        if (glyph.character == '\n') {
            line_.end = glyph.offset;
            finish(line_);
            startLine(glyph.offset + 1, 0, 0);
            return;
        }
        const float advance = metrics_.advance(glyph.character, glyph.pixelSize, glyph.run->bold);
        if (box_.wordWrap && glyph.character == ' ') {
            // Remembers the line as it stands before this space: should a later word overflow, the
            // line is cut here and this space belongs to neither line.
            spaceAt_ = glyph.offset;
            beforeSpace_ = {line_.width, line_.pixelSize};
            afterSpace_ = {};
        } else if (box_.wordWrap && spaceAt_ >= 0 && line_.width + advance > maxWidth()) {
            // With 20-pixel glyphs in a box 100 wide, the first b of "aaa bbb" reaches 100 and the
            // second would make 120, past 100.5. The line ends as "aaa", 60 wide, and the next
            // starts with the first b's 20. A word with no space before it on its line is not
            // broken; it fails the fit instead.
            finish({line_.begin, spaceAt_, beforeSpace_.width, beforeSpace_.pixelSize});
            startLine(spaceAt_ + 1, afterSpace_.width, afterSpace_.pixelSize);
        }
        line_.width += advance;
        line_.pixelSize = std::max(line_.pixelSize, glyph.pixelSize);
        if (glyph.character != ' ') {
            afterSpace_.width += advance;
            afterSpace_.pixelSize = std::max(afterSpace_.pixelSize, glyph.pixelSize);
        }
    }

    /// Ends the last line; true when every line fits the box's width and all of them its height.
    bool end(int textEnd, float& height) {
        line_.end = textEnd;
        finish(line_);
        height = height_;
        return fits_ && height_ <= box_.rect.size.y + kSlack;
    }

private:
    struct Extent {
        float width = 0;
        float pixelSize = 0;
    };

    float maxWidth() const { return box_.rect.size.x + kSlack; }

    void startLine(int begin, float width, float pixelSize) {
        line_ = TextLine{begin, begin, width, pixelSize, 0};
        spaceAt_ = -1;
    }

    void finish(TextLine line) {
        // An empty line has no glyph to size it, so it takes the text's own scaled size and still
        // adds height.
        if (line.pixelSize <= 0) line.pixelSize = ownPixels_;
        line.height = metrics_.lineHeight(line.pixelSize);
        height_ += line.height;
        fits_ = fits_ && line.width <= maxWidth();
        lines_.push_back(line);
    }

    const TextBox& box_;
    const GlyphMetrics& metrics_;
    float ownPixels_;
    std::vector<TextLine>& lines_;
    TextLine line_;
    int spaceAt_ = -1;
    Extent beforeSpace_;
    Extent afterSpace_;
    float height_ = 0;
    bool fits_ = true;
};

bool breakLines(const RichText& text, const TextBox& box, const GlyphMetrics& metrics, float scale, TextLayout& out) {
    LineBreaker breaker(box, metrics, scale, out.lines);
    const int length = static_cast<int>(text.plainText().size());
    forEachGlyph(text, box, scale, 0, length, [&](const Glyph& glyph) {
        breaker.add(glyph);
        return false;
    });
    out.scale = scale;
    return breaker.end(length, out.height);
}

} // namespace

int utf8Length(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

char32_t decodeUtf8(const std::string& text, int offset, int length) {
    const auto byte = [&](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(offset + i)]); };
    if (length == 1) return byte(0);
    // Masks the length marker off the lead byte: two bytes keep 5 bits, three keep 4, four keep 3.
    // C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t value = byte(0) & (0x7F >> length);
    for (int i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

float TextLayout::lineStart(const TextBox& box, const TextLine& line) const {
    // Rests on TextAlignment listing its values row by row, three to a row: MiddleRight is 5, so 5
    // % 3 = 2 picks the right edge here and 5 / 3 = 1 the middle in top().
    switch (static_cast<int>(box.alignment) % 3) {
    case 0: return box.rect.min.x;
    case 1: return box.rect.centre().x - line.width / 2;
    default: return box.rect.max().x - line.width;
    }
}

float TextLayout::top(const TextBox& box) const {
    switch (static_cast<int>(box.alignment) / 3) {
    case 0: return box.rect.max().y;
    case 1: return box.rect.centre().y + height / 2;
    default: return box.rect.min.y + height;
    }
}

void layOutText(const RichText& text, const TextBox& box, const GlyphMetrics& metrics, TextLayout& out) {
    // A box without area holds nothing; its text is shown as set rather than shrunk to nothing.
    const bool boxHasArea = box.rect.size.x > 0 && box.rect.size.y > 0;
    // breakLines() stands first so that `out` is filled even for a box without area.
    if (breakLines(text, box, metrics, 1, out) || !boxHasArea) return;
    float fitting = kSmallestScale;
    float tooLarge = 1;
    for (int step = 0; step < kFitSteps; ++step) {
        const float middle = 0.5f * (fitting + tooLarge);
        if (breakLines(text, box, metrics, middle, out)) fitting = middle;
        else tooLarge = middle;
    }
    // The last scale tried may have been too large, so `out` is filled again at the best one that
    // fit.
    breakLines(text, box, metrics, fitting, out);
}

int characterAt(const RichText& text, const TextBox& box, const TextLayout& layout, const GlyphMetrics& metrics, Vec2 point) {
    float top = layout.top(box);
    for (const TextLine& line : layout.lines) {
        const float bottom = top - line.height;
        // A point on the edge shared by two lines goes to the upper one, which is visited first.
        if (point.y <= top && point.y >= bottom) {
            int found = -1;
            float x = layout.lineStart(box, line);
            forEachGlyph(text, box, layout.scale, line.begin, line.end, [&](const Glyph& glyph) {
                const float advance = metrics.advance(glyph.character, glyph.pixelSize, glyph.run->bold);
                if (point.x >= x && point.x <= x + advance) found = glyph.offset;
                x += advance;
                return found >= 0;
            });
            return found;
        }
        top = bottom;
    }
    return -1;
}

} // namespace hr
