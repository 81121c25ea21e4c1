#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace hr {

/// A viewport (this node's box) onto a larger content box that the player drags; pointers reach
/// the widgets under it only inside the viewport.
class ScrollArea : public Component, public PointerHandler {
public:
    /// The box that moves; a descendant of this node.
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    /// Called with the normalised position after every move of the content.
    Event<Vec2> onValueChanged;

    /// Per axis 0..1: x 0 has the content's left edge at the viewport's, y 1 its top edge at the
    /// viewport's. An axis whose content fits in the viewport reads 0.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    /// The content's anchored position at which a box of it (in screen pixels, as laid out now)
    /// lies whole in the viewport, or as much of it as fits and the content's range allows,
    /// moving along the scrolled axes as little as that takes.
    Vec2 positionShowing(const Rect& box) const;
    /// Scrolls the content to positionShowing(box).
    void scrollToShow(const Rect& box);

    void onDrag(const PointerEvent& event) override;

private:
    struct Boxes {
        Rect viewport;
        Rect content;
        Vec2 hidden; // how much of the content lies outside the viewport, per axis
    };
    Boxes boxes() const;
    /// The content's corner, in screen pixels, at which the box shows; kept in the content's range.
    Vec2 cornerShowing(const Boxes& at, const Rect& box) const;
    /// The anchored position that puts the content's lower-left corner at a screen position.
    Vec2 anchoredPositionFor(Vec2 corner, const Boxes& at) const;
    /// Moves the content's lower-left corner to a screen position, kept so the viewport stays covered.
    void placeContent(Vec2 corner, bool moveX, bool moveY);
};

} // namespace hr
