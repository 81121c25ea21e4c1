/*
 * Keeps a label's string, its parsed form and its fitted layout, and finds the link under a
 * pointer. The setters just mark both results stale; parsed() and laidOut() rebuild them when next
 * read, the layout from the parse. A click is looked up in that same layout and announced by the
 * link's id.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"

namespace hr {

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    parsedCurrent_ = false;
    layoutCurrent_ = false;
}

void Text::setRichText(bool rich) {
    if (rich == richText_) return;
    richText_ = rich;
    parsedCurrent_ = false;
    layoutCurrent_ = false;
}

const RichText& Text::parsed() const {
    if (!parsedCurrent_) {
        parsed_.parse(text_, richText_);
        parsedCurrent_ = true;
    }
    return parsed_;
}

TextBox Text::box(const ScreenLayout& layout) const {
    return {layout.rect, fontSize, layout.pixelsPerUnit.y, alignment, wordWrap};
}

const TextLayout& Text::laidOut(const TextBox& box, const GlyphMetrics& metrics) const {
    // Position and alignment are left out, as lineStart() and top() apply them on reading: moving
    // or realigning a label keeps its layout, while resizing it does not.
    const LayoutKey key{box.rect.size, box.fontSize, box.pixelsPerUnit, box.wordWrap, &metrics};
    if (!layoutCurrent_ || !(key == layoutKey_)) {
        layOutText(parsed(), box, metrics, layout_);
        layoutKey_ = key;
        layoutCurrent_ = true;
    }
    return layout_;
}

const TextLink* Text::linkAt(Vec2 screenPosition) const {
    const RichText& shown = parsed();
    if (shown.links().empty()) return nullptr;
    const TextBox textBox = box(screenLayout(node()));
    const GlyphMetrics& metrics = engine().ui().glyphMetrics();
    const int character = characterAt(shown, textBox, laidOut(textBox, metrics), metrics, screenPosition);
    if (character < 0) return nullptr;
    for (const TextRun& run : shown.runs()) {
        if (character >= run.begin && character < run.end) {
            return run.link >= 0 ? &shown.links()[static_cast<std::size_t>(run.link)] : nullptr;
        }
    }
    return nullptr;
}

bool Text::acceptsPointer() const { return !parsed().links().empty(); }

void Text::onPointerClick(const PointerEvent& event) {
    const TextLink* link = linkAt(event.position);
    // Both positions are looked up in the same parse, so equal addresses mean the same link; a
    // press on one link released on another does nothing.
    if (!link || link != linkAt(event.pressPosition)) return;
    const std::string id = link->id; // a listener may change the text and with it the links
    onLinkClicked.invoke(id);
}

} // namespace hr
