#pragma once
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hr {

class GlyphMetrics;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// Where and how large a text is laid out on the screen.
struct TextBox {
    Rect rect;                  ///< screen pixels
    float fontSize = 0;         ///< the text's own size, canvas units
    float pixelsPerUnit = 1;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Lines also break at spaces where a line would run past the box's width.
    bool wordWrap = false;
};

/// One line of a laid-out text: a stretch of the plain text and its size in pixels.
struct TextLine {
    int begin = 0;
    int end = 0;
    float width = 0;
    float pixelSize = 0; ///< the largest glyph's size on the line (the text's own on an empty line)
    float height = 0;
};

/// A text fitted into its box: every size shrunk by `scale` (1 when it fits as set) and broken into
/// lines, top to bottom. The painter and the hit test both place glyphs from it, so what is drawn
/// and what is pressed agree.
struct TextLayout {
    float scale = 1;
    std::vector<TextLine> lines;
    float height = 0; ///< all lines together, pixels

    /// Left end of a line's glyphs and the top of the whole block, by the box's alignment.
    float lineStart(const TextBox& box, const TextLine& line) const;
    float top(const TextBox& box) const;
};

/// Lays a text out in its box so that it never spills: lines break at '\n' (and, with word wrap, at
/// spaces), and a text still too wide or too tall is shrunk as a whole until it fits. The buffers of
/// `out` are reused, so laying out again allocates only when the text grows.
void layOutText(const RichText& text, const TextBox& box, const GlyphMetrics& metrics, TextLayout& out);

/// One character of a text, at the size it is drawn.
struct Glyph {
    int offset;        ///< byte offset into the plain text
    char32_t character;
    float pixelSize;
    const TextRun* run;
};

/// Length in bytes of the UTF-8 sequence a lead byte starts (a stray byte counts as one).
int utf8Length(unsigned char lead);
/// The code point of the UTF-8 sequence at offset.
char32_t decodeUtf8(const std::string& text, int offset, int length);

/// Calls visit(const Glyph&) for each character of [begin, end) of the plain text, run by run, with
/// sizes scaled; stops early when visit returns true.
template <class Visit>
void forEachGlyph(const RichText& text, const TextBox& box, float scale, int begin, int end, Visit visit) {
    const std::string& plain = text.plainText();
    for (const TextRun& run : text.runs()) {
        const int from = std::max(run.begin, begin);
        const int to = std::min(run.end, end);
        const float pixelSize = (run.size > 0 ? run.size : box.fontSize) * box.pixelsPerUnit * scale;
        for (int at = from; at < to;) {
            const int length = std::min(utf8Length(static_cast<unsigned char>(plain[static_cast<std::size_t>(at)])), to - at);
            if (visit(Glyph{at, decodeUtf8(plain, at, length), pixelSize, &run})) return;
            at += length;
        }
    }
}

/// Byte offset (into the plain text) of the character whose box holds the point, or -1.
int characterAt(const RichText& text, const TextBox& box, const TextLayout& layout, const GlyphMetrics& metrics, Vec2 point);

} // namespace hr
