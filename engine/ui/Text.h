#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>

namespace hr {

struct ScreenLayout;

/// A text label, plain or with the rich-text subset of RichText; clicks on its links are announced.
/// A text never spills its box: one too large for it is shrunk until it fits.
class Text : public Graphic, public PointerHandler {
public:
    /// Canvas units; the largest size the text is shown at.
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Break lines at spaces to fit the box's width before shrinking.
    bool wordWrap = false;
    /// A copy of the glyphs drawn under them, offset in canvas units, so a text reads over a bright
    /// scene; a clear colour draws none.
    Color shadowColor = Color::clear();
    Vec2 shadowOffset{3, -3};
    /// Called with the link's id when a press and release both land on the same link.
    Event<const std::string&> onLinkClicked;

    const std::string& text() const { return text_; }
    /// Setting the same text again costs nothing; a new one is parsed when next read.
    void setText(std::string_view text);
    bool richText() const { return richText_; }
    void setRichText(bool rich);

    /// The text as shown: plain text, styled runs and link regions.
    const RichText& parsed() const;
    /// The box the text lays out in at a node layout.
    TextBox box(const ScreenLayout& layout) const;
    /// The text fitted into that box; kept until the text, its sizes or the box change.
    const TextLayout& laidOut(const TextBox& box, const GlyphMetrics& metrics) const;
    /// The link under a screen position, or null.
    const TextLink* linkAt(Vec2 screenPosition) const;

    /// Only a text with links takes presses, so a label never steals a click from its button.
    bool acceptsPointer() const override;
    void onPointerClick(const PointerEvent& event) override;

private:
    std::string text_;
    bool richText_ = true;
    mutable RichText parsed_;
    mutable bool parsedCurrent_ = true;
    // What the kept layout was made for.
    struct LayoutKey {
        Vec2 size;
        float fontSize = 0;
        float pixelsPerUnit = 0;
        bool wordWrap = false;
        const GlyphMetrics* metrics = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable TextLayout layout_;
    mutable LayoutKey layoutKey_;
    mutable bool layoutCurrent_ = false;
};

} // namespace hr
