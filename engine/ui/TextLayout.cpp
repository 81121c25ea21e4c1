#include "engine/ui/TextLayout.h"

#include "engine/ui/GlyphMetrics.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <string>

namespace hr {
namespace {

struct Glyph {
    int offset;
    char32_t character;
    float pixelSize;
    bool bold;
};

int utf8Length(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1; // ASCII, or a stray byte that counts as one character
}

char32_t decode(const std::string& text, int offset, int length) {
    const auto byte = [&](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(offset + i)]); };
    if (length == 1) return byte(0);
    char32_t value = byte(0) & (0x7F >> length);
    for (int i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

// Calls visit for each character of [begin, end) of the plain text; stops when visit returns true.
template <class Visit>
void forEachGlyph(const RichText& text, const TextBox& box, int begin, int end, Visit visit) {
    const std::string& plain = text.plainText();
    for (const TextRun& run : text.runs()) {
        const int from = std::max(run.begin, begin);
        const int to = std::min(run.end, end);
        const float pixelSize = (run.size > 0 ? run.size : box.fontSize) * box.pixelsPerUnit;
        for (int at = from; at < to;) {
            const int length = std::min(utf8Length(static_cast<unsigned char>(plain[static_cast<std::size_t>(at)])), to - at);
            if (visit(Glyph{at, decode(plain, at, length), pixelSize, run.bold})) return;
            at += length;
        }
    }
}

// Calls visit(begin, end) for each line of the plain text; stops when visit returns true.
template <class Visit>
void forEachLine(const std::string& plain, Visit visit) {
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = plain.find('\n', begin);
        const std::size_t end = newline == std::string::npos ? plain.size() : newline;
        if (visit(static_cast<int>(begin), static_cast<int>(end)) || newline == std::string::npos) return;
        begin = end + 1;
    }
}

struct LineSize {
    float width = 0;
    float height = 0;
};

LineSize measureLine(const RichText& text, const TextBox& box, const GlyphMetrics& metrics, int begin, int end) {
    LineSize size;
    float largest = 0;
    forEachGlyph(text, box, begin, end, [&](const Glyph& glyph) {
        size.width += metrics.advance(glyph.character, glyph.pixelSize, glyph.bold);
        largest = std::max(largest, glyph.pixelSize);
        return false;
    });
    size.height = metrics.lineHeight(largest > 0 ? largest : box.fontSize * box.pixelsPerUnit);
    return size;
}

float lineStart(const TextBox& box, float width) {
    switch (static_cast<int>(box.alignment) % 3) {
    case 0: return box.rect.min.x;
    case 1: return box.rect.centre().x - width / 2;
    default: return box.rect.max().x - width;
    }
}

float blockTop(const TextBox& box, float height) {
    switch (static_cast<int>(box.alignment) / 3) {
    case 0: return box.rect.max().y;
    case 1: return box.rect.centre().y + height / 2;
    default: return box.rect.min.y + height;
    }
}

} // namespace

int characterAt(const RichText& text, const TextBox& box, const GlyphMetrics& metrics, Vec2 point) {
    float blockHeight = 0;
    forEachLine(text.plainText(), [&](int begin, int end) {
        blockHeight += measureLine(text, box, metrics, begin, end).height;
        return false;
    });

    int found = -1;
    float top = blockTop(box, blockHeight);
    forEachLine(text.plainText(), [&](int begin, int end) {
        const LineSize line = measureLine(text, box, metrics, begin, end);
        const float bottom = top - line.height;
        if (point.y > top || point.y < bottom) {
            top = bottom;
            return false;
        }
        float x = lineStart(box, line.width);
        forEachGlyph(text, box, begin, end, [&](const Glyph& glyph) {
            const float advance = metrics.advance(glyph.character, glyph.pixelSize, glyph.bold);
            if (point.x >= x && point.x <= x + advance) found = glyph.offset;
            x += advance;
            return found >= 0;
        });
        return true;
    });
    return found;
}

} // namespace hr
