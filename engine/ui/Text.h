#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>

namespace hr {

/// A text label, plain or with the rich-text subset of RichText; clicks on its links are announced.
class Text : public Graphic, public PointerHandler {
public:
    /// Canvas units.
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Called with the link's id when a press and release both land on the same link.
    Event<const std::string&> onLinkClicked;

    const std::string& text() const { return text_; }
    /// Setting the same text again costs nothing; a new one is parsed when next read.
    void setText(std::string_view text);
    bool richText() const { return richText_; }
    void setRichText(bool rich);

    /// The text as shown: plain text, styled runs and link regions.
    const RichText& parsed() const;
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
};

} // namespace hr
