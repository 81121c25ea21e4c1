/*
 * Sets the non-empty texts of active child nodes side by side, centred as one block on the row's
 * middle. Each late frame measures them twice: first for the total width, then to place each from
 * the left end onwards. Nothing is cached, so a changed text or font size is picked up by the next
 * pass.
 */
#include "engine/ui/TextRow.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace hr {
namespace {

constexpr float kSlack = 2; // canvas units a text's box gets beyond its glyphs, so rounding never shrinks it

// The width of a text's glyphs on one line at its own size, in canvas units.
float naturalWidth(const Text& text, const GlyphMetrics& metrics, float pixelsPerUnit) {
    // Wrapping is off and the scale passed below is 1, so this is the unshrunk width.
    const TextBox box{{}, text.fontSize, pixelsPerUnit, text.alignment, false};
    float width = 0;
    forEachGlyph(text.parsed(), box, 1, 0, static_cast<int>(text.parsed().plainText().size()), [&](const Glyph& glyph) {
        width += metrics.advance(glyph.character, glyph.pixelSize, glyph.run->bold);
        return false;
    });
    return width / pixelsPerUnit;
}

} // namespace

void TextRow::onLateFrame() {
    const GlyphMetrics& metrics = engine().ui().glyphMetrics();
    // The floor keeps naturalWidth() from dividing by zero when the node is scaled to nothing.
    const float pixelsPerUnit = std::max(screenLayout(node()).pixelsPerUnit.x, 1e-6f);
    float total = 0;
    int texts = 0;
    for (const auto& child : node().children()) {
        const Text* text = child->activeSelf() ? child->getComponent<Text>() : nullptr;
        if (!text || text->text().empty()) continue;
        total += naturalWidth(*text, metrics, pixelsPerUnit) + kSlack;
        ++texts;
    }
    if (texts == 0) return;
    total += spacing * static_cast<float>(texts - 1);
    // Widths of 100 and 50 with spacing 10 total 160, so the texts start at -80 and 30.
    float left = -0.5f * total;
    for (const auto& child : node().children()) {
        const Text* text = child->activeSelf() ? child->getComponent<Text>() : nullptr;
        RectTransform* rect = child->getComponent<RectTransform>();
        if (!text || !rect || text->text().empty()) continue;
        const float width = naturalWidth(*text, metrics, pixelsPerUnit) + kSlack;
        // With both x anchors at the middle, sizeDelta.x is the whole width; the pivot at 0 makes
        // the position the left edge.
        rect->anchorMin = {0.5f, rect->anchorMin.y};
        rect->anchorMax = {0.5f, rect->anchorMax.y};
        rect->pivot = {0, rect->pivot.y};
        rect->anchoredPosition = {left, rect->anchoredPosition.y};
        rect->sizeDelta = {width, rect->sizeDelta.y};
        left += width + spacing;
    }
}

} // namespace hr
