#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace hr {

/// A widget's box: anchors in its parent's box, a pivot, a size and a position, in canvas units.
///
/// The anchors mark fractions of the parent's box; sizeDelta is what the box has beyond the space
/// between the anchors, and anchoredPosition moves the pivot away from its anchored spot. The node's
/// own x/y scale grows the box about its pivot; its position and rotation play no part.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    /// Anchors at the parent's corners with no extra size: the box fills its parent.
    void fillParent();

    /// The box in screen pixels (origin bottom-left), through the parents up to the canvas.
    Rect screenRect() const;
};

} // namespace hr
