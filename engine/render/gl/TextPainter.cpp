#include "engine/render/gl/TextPainter.h"

#include "engine/render/gl/UiDrawList.h"
#include "engine/render/gl/UiFont.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hr {
namespace {

constexpr float kItalicSlant = 0.2f; // sideways per unit of height

int utf8Length(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

char32_t decode(const std::string& text, int offset, int length) {
    const auto byte = [&](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(offset + i)]); };
    if (length == 1) return byte(0);
    char32_t value = byte(0) & (0x7F >> length);
    for (int i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

struct Glyph {
    char32_t character;
    float pixelSize;
    const TextRun* run;
};

// Calls visit for each character of [begin, end) of the plain text, run by run.
template <class Visit>
void forEachGlyph(const RichText& text, float defaultPixels, float pixelsPerUnit, int begin, int end, Visit visit) {
    const std::string& plain = text.plainText();
    for (const TextRun& run : text.runs()) {
        const int from = std::max(run.begin, begin);
        const int to = std::min(run.end, end);
        const float pixelSize = run.size > 0 ? run.size * pixelsPerUnit : defaultPixels;
        for (int at = from; at < to;) {
            const int length = std::min(utf8Length(static_cast<unsigned char>(plain[static_cast<std::size_t>(at)])), to - at);
            visit(Glyph{decode(plain, at, length), pixelSize, &run});
            at += length;
        }
    }
}

template <class Visit>
void forEachLine(const std::string& plain, Visit visit) {
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = plain.find('\n', begin);
        const std::size_t end = newline == std::string::npos ? plain.size() : newline;
        visit(static_cast<int>(begin), static_cast<int>(end));
        if (newline == std::string::npos) return;
        begin = end + 1;
    }
}

struct LineSize {
    float width = 0;
    float pixelSize = 0; // the largest on the line, or the text's own
};

Color runColor(const TextRun& run, const Text& text) {
    const Color drawn = text.drawnColor();
    if (!run.hasColor) return drawn;
    return {run.color.r * text.tint.r, run.color.g * text.tint.g, run.color.b * text.tint.b, run.color.a * drawn.a};
}

} // namespace

void TextPainter::paint(const Text& text, const ScreenLayout& layout, UiDrawList& out) {
    const RichText& rich = text.parsed();
    if (rich.plainText().empty()) return;
    const float ppu = layout.pixelsPerUnit.y;
    const float defaultPixels = text.fontSize * ppu;
    const Rect& box = layout.rect;
    const auto measure = [&](int begin, int end) {
        LineSize size;
        forEachGlyph(rich, defaultPixels, ppu, begin, end, [&](const Glyph& glyph) {
            size.width += font_.advance(glyph.character, glyph.pixelSize, glyph.run->bold);
            size.pixelSize = std::max(size.pixelSize, glyph.pixelSize);
        });
        if (size.pixelSize <= 0) size.pixelSize = defaultPixels;
        return size;
    };

    float blockHeight = 0;
    forEachLine(rich.plainText(), [&](int begin, int end) { blockHeight += font_.lineHeight(measure(begin, end).pixelSize); });
    const int row = static_cast<int>(text.alignment) / 3;
    const int column = static_cast<int>(text.alignment) % 3;
    float top = row == 0 ? box.max().y : row == 1 ? box.centre().y + blockHeight / 2 : box.min.y + blockHeight;

    forEachLine(rich.plainText(), [&](int begin, int end) {
        const LineSize line = measure(begin, end);
        const float baseline = std::round(top - font_.baselineDrop(line.pixelSize));
        float x = column == 0 ? box.min.x : column == 1 ? box.centre().x - line.width / 2 : box.max().x - line.width;
        x = std::round(x);
        forEachGlyph(rich, defaultPixels, ppu, begin, end, [&](const Glyph& glyph) {
            const TextRun& run = *glyph.run;
            const float advance = font_.advance(glyph.character, glyph.pixelSize, run.bold);
            const Color color = runColor(run, text);
            const GlyphQuad quad = font_.glyph(glyph.character, glyph.pixelSize, run.bold);
            if (!quad.blank()) {
                const Rect rect{{x + quad.left, baseline + quad.bottom}, {quad.right - quad.left, quad.top - quad.bottom}};
                const float slant = run.italic ? kItalicSlant * rect.size.y : 0.0f;
                const float lean = run.italic ? kItalicSlant * quad.bottom : 0.0f; // keeps the baseline in place
                out.addGlyph({{rect.min.x + lean, rect.min.y}, rect.size}, slant, quad.u0, quad.v0, quad.u1, quad.v1, color);
            }
            if (run.link >= 0) {
                // Links are underlined, so a player sees what can be pressed.
                const float thickness = std::max(1.0f, std::round(glyph.pixelSize * 0.06f));
                const float under = std::round(baseline - font_.descent(glyph.pixelSize) * 0.4f);
                out.addShape({{x, under - thickness}, {advance, thickness}}, color, UiShape::Box, 0);
            }
            x += advance;
        });
        top -= font_.lineHeight(line.pixelSize);
    });
}

} // namespace hr
