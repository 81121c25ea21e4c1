/*
 * Turns a laid-out text into glyph quads and underline boxes in the draw list. paint gets the box
 * and lines from the text, then runs paintGlyphs once for the shadow, if it has one, and once for
 * the text itself. Both passes walk the same lines with the same font measures, so the shadow
 * matches the text glyph for glyph.
 */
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

// A run's own colour replaces the text's but is still tinted, and its alpha is scaled by the drawn
// alpha, so coloured runs fade with the rest: 0.5 in a text drawn at 0.5 gives 0.25.
Color runColor(const TextRun& run, const Text& text) {
    const Color drawn = text.drawnColor();
    if (!run.hasColor) return drawn;
    return {run.color.r * text.tint.r, run.color.g * text.tint.g, run.color.b * text.tint.b, run.color.a * drawn.a};
}

} // namespace

void TextPainter::paint(const Text& text, const ScreenLayout& layout, UiDrawList& out) {
    if (text.parsed().plainText().empty()) return;
    const TextBox box = text.box(layout);
    const TextLayout& lines = text.laidOut(box, font_);
    if (text.shadowColor.a > 0) {
        const Color shadow{text.shadowColor.r, text.shadowColor.g, text.shadowColor.b,
                           text.shadowColor.a * text.drawnColor().a};
        // Added before the text so that it lies behind it. The vertical scale serves both axes,
        // which keeps the offset's direction.
        paintGlyphs(text, box, lines, text.shadowOffset * layout.pixelsPerUnit.y, &shadow, out);
    }
    paintGlyphs(text, box, lines, {}, nullptr, out);
}

// onlyColor, when given, overrides the run colours, links included; null means each run uses its
// own.
void TextPainter::paintGlyphs(const Text& text, const TextBox& box, const TextLayout& lines, Vec2 offset,
                              const Color* onlyColor, UiDrawList& out) {
    const RichText& rich = text.parsed();
    float top = lines.top(box) + offset.y;
    for (const TextLine& line : lines.lines) {
        // Baseline and line start are rounded to whole pixels.
        const float baseline = std::round(top - font_.baselineDrop(line.pixelSize));
        float x = std::round(lines.lineStart(box, line) + offset.x);
        forEachGlyph(rich, box, lines.scale, line.begin, line.end, [&](const Glyph& glyph) {
            const TextRun& run = *glyph.run;
            const float advance = font_.advance(glyph.character, glyph.pixelSize, run.bold);
            const Color color = onlyColor ? *onlyColor : runColor(run, text);
            const GlyphQuad quad = font_.glyph(glyph.character, glyph.pixelSize, run.bold);
            if (!quad.blank()) {
                const Rect rect{{x + quad.left, baseline + quad.bottom}, {quad.right - quad.left, quad.top - quad.bottom}};
                const float slant = run.italic ? kItalicSlant * rect.size.y : 0.0f;
                // A glyph 20 high reaching 5 below the baseline gets a slant of 4 and a lean of
                // -1: its foot moves 1 left, its top 3 right, and the baseline not at all.
                const float lean = run.italic ? kItalicSlant * quad.bottom : 0.0f; // keeps the baseline in place
                out.addGlyph({{rect.min.x + lean, rect.min.y}, rect.size}, slant, quad.u0, quad.v0, quad.u1, quad.v1, color);
            }
            // Outside the blank check, so spaces within a link are underlined too and the line has
            // no gaps.
            if (run.link >= 0) {
                // Links are underlined, so a player sees what can be pressed.
                const float thickness = std::max(1.0f, std::round(glyph.pixelSize * 0.06f));
                const float under = std::round(baseline - font_.descent(glyph.pixelSize) * 0.4f);
                out.addShape({{x, under - thickness}, {advance, thickness}}, color, UiShape::Box, 0);
            }
            x += advance;
            return false;
        });
        // Screen y grows upwards, so the next line lies at a smaller y.
        top -= line.height;
    }
}

} // namespace hr
